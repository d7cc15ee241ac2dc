// A server's bytes, all the way to tokens.

#include "fetch/http/Framing.h"
#include "fetch/http/Redirect.h"
#include "tests/fuzz/Properties.h"
#include "tests/support/Connections.h"
#include "tests/support/Outcome.h"
#include "text/TokenSplitter.h"

#include <algorithm>

namespace Quindle {

namespace {

// Adds each token to the result at once, so the tokens before a failure remain there for the
// caller to compare.
void list_tokens(BodyStream& body, std::string& result)
{
    PageTextDecoder decoder(body);
    TokenSplitter splitter(decoder);
    while (splitter.has_next()) {
        auto token = splitter.next();
        require(!token.empty() && std::ranges::none_of(token, is_whitespace), "no token is empty or holds whitespace");
        // Half a pair has no UTF-8 form of its own and would not come back unchanged.
        require(from_utf8(to_utf8(token)) == token, "no token holds half a surrogate pair");
        result += to_utf8(token) + '\n';
    }
    splitter.close();
    body.raise_if_broken_off();
}

std::string result_of(const Pieces& pieces, Ending ending)
{
    auto server = scripted_connection(u"http://host/a/b?q", {}, pieces, ending).connection;
    // Declared outside the try block, so that a failure's first line follows the tokens already
    // listed.
    std::string result;
    try {
        auto head = read_response_head(server->input());
        if (!head)
            return "no status";
        if (auto redirect = redirect_in(*head, server->address()))
            return to_utf8(redirect->target.text_form());
        list_tokens(*open_body(std::move(server), *head), result);
        return result + head->headers.printed();
    } catch (const IoFailure& failure) {
        return result + first_line_of(failure);
    } catch (const UnsupportedSchemeError& error) {
        return first_line_of(error);
    }
}

}

void fuzz(std::string_view bytes)
{
    // Taken from the length of the whole input, so every way of splitting it meets the same ending
    // and a replay does too.
    auto ending = bytes.size() % 2 == 0 ? Ending::Close : Ending::Reset;
    require_same_result_however_split(bytes, [&](const Pieces& pieces) { return result_of(pieces, ending); });
}

}
