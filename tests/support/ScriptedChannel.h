// Stands in for a socket. Its bytes arrive in the given pieces, and the test keeps a record of what was done to it.

#pragma once

#include "base/ByteSource.h"

#include <atomic>
#include <deque>
#include <memory>
#include <vector>

namespace Quindle {

using Pieces = std::vector<std::string>;

// Every way to cut the bytes in two, the uncut bytes among them, and one byte at a time.
std::vector<Pieces> divisions_of(std::string_view bytes);
Pieces one_by_one(std::string_view bytes);

enum class Ending {
    Close,
    Reset,  // reading on, or asking what is available, raises "Connection reset"
    Silence // a socket would wait for ever; here a read raises WouldWait
};

struct WouldWait { };

class ScriptedChannel final : public ByteChannel {
public:
    struct Record {
        Pieces writes;
        std::atomic<int> closes = 0;
        std::atomic<bool> destroyed = false;
    };

    explicit ScriptedChannel(const Pieces&, Ending = Ending::Close);
    ~ScriptedChannel() override { m_record->destroyed = true; }

    // Outlives the channel.
    std::shared_ptr<const Record> record() const { return m_record; }

    // A piece arrives only when a read waits for it, so no more than the rest of one piece is ever available.
    std::optional<size_t> read(std::span<char> buffer) override;
    size_t available() override;
    void write(std::string_view bytes) override { m_record->writes.emplace_back(bytes); }
    void close() override { ++m_record->closes; }

private:
    std::deque<std::string> m_pieces;
    Ending m_ending;
    size_t m_offset = 0; // in the first piece
    std::shared_ptr<Record> m_record = std::make_shared<Record>();
};

}
