// Server connections over scripted channels.

#pragma once

#include "fetch/address/AddressParser.h"
#include "fetch/net/ServerConnection.h"
#include "tests/support/ScriptedChannel.h"

namespace Quindle {

struct ScriptedConnection {
    // Shared with the channel, so it can still be read once the connection has destroyed the
    // channel.
    std::shared_ptr<const ScriptedChannel::Record> record;
    std::unique_ptr<ServerConnection> connection;

    // Set by the channel's destructor; a mere close() only adds to the record's closes.
    bool is_closed() const { return record->destroyed; }
};

inline ScriptedConnection scripted_connection(
    TextView address, const ProxyDescriptor& proxy = {}, const Pieces& pieces = {}, Ending ending = Ending::Close)
{
    auto channel = std::make_unique<ScriptedChannel>(pieces, ending);
    // Must precede the move below, which leaves this pointer null.
    auto record = channel->record();
    return { record, std::make_unique<ServerConnection>(parse_address(address), proxy, std::move(channel)) };
}

}
