#include "fetch/http/HeaderLines.h"

#include "base/Failure.h"

namespace Quindle {

namespace {

enum class AfterLineEnd { NewLine, Continuation, EndOfHead, EndOfInput };

constexpr bool is_line_end(char byte)
{
    return byte == '\r' || byte == '\n';
}

// Takes the rest of a line end, and the byte after it unless that begins a new line.
AfterLineEnd finish_line_end(BufferedInput& input, char first)
{
    if (first == '\r' && input.take_if('\n'))
        input.take_if('\r');

    auto ahead = input.peek(1);
    if (ahead.empty())
        return AfterLineEnd::EndOfInput;
    char next = ahead.front();
    if (static_cast<unsigned char>(next) > ' ')
        return AfterLineEnd::NewLine;

    input.take_byte();
    // After a bare LF, the CR ends the head already. Its LF must not pass for body, but nor may we wait for one.
    if (first == '\n' && next == '\r')
        input.drop_if_next('\n');
    return is_line_end(next) ? AfterLineEnd::EndOfHead : AfterLineEnd::Continuation;
}

Header header_of(std::string_view bytes)
{
    auto whole = from_latin1(bytes);
    auto line = trimmed_end(whole);
    auto [name, value] = split_at_first(line, u':');
    if (!value || contains(name, u' '))
        return { std::nullopt, Text(line) };
    return { Text(name), Text(trimmed_start(*value)) };
}

}

HeaderLines read_header_lines(BufferedInput& input)
{
    HeaderList headers;
    std::string line;
    while (auto byte = input.take_byte()) {
        if (!is_line_end(*byte)) {
            line += *byte == '\t' ? ' ' : *byte;
            continue;
        }

        auto after = finish_line_end(input, *byte);
        if (after == AfterLineEnd::Continuation) {
            line += ' ';
            continue;
        }
        headers.append(header_of(line));
        line.clear();
        if (after == AfterLineEnd::EndOfHead)
            return { std::move(headers), HeadEnd::EmptyLine };
        if (after == AfterLineEnd::EndOfInput)
            return { std::move(headers), HeadEnd::EndOfInput };
    }

    // Half a header could name the wrong length or the wrong place; a status line without its end still stands.
    if (!headers.entries().empty())
        throw IoFailure(u"Premature EOF");
    headers.append(header_of(line));
    return { std::move(headers), HeadEnd::EndOfInput };
}

}
