#include "Quindle.h"

#include "fetch/address/AddressParser.h"
#include "fetch/http/PageConnection.h"
#include "output/FailureReport.h"
#include "output/OutputStream.h"
#include "text/TokenSplitter.h"

namespace Quindle {

constexpr TextView page_address = u"http://" QUINDLE_PAGE_HOST "/education/research-projects/";

void main(std::span<const Text>)
{
    // Outside the try block, so that a failure closes nothing before it has been reported.
    std::optional<PageConnection> connection;
    try {
        connection.emplace(parse_address(page_address));
        connection->add_header({ u"User-Agent", u"Mozilla/5.0" });
        auto& body = connection->get_body_stream();

        PageTextDecoder decoder(body);
        TokenSplitter splitter(decoder);
        auto& output = standard_output();

        uint64_t count = 0;
        while (splitter.has_next()) {
            output.write_line(splitter.next());
            ++count;
        }
        output.write_line(concat(u"Number of tokens: ", count));
        splitter.close();

        // Neither of these stops the listing, but neither may pass for success.
        body.raise_if_broken_off();
        output.raise_if_output_was_lost();
    } catch (const OrdinaryFailure& failure) {
        write_failure_report(failure);
    }
}

}
