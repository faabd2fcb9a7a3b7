#include "link/ReceiveRing.h"

#include <algorithm>

namespace tavin {

std::size_t ReceiveRing::Write(std::string_view bytes) {
    std::size_t i = 0;
    // Bytes go into the array only while nothing waits behind it, so that
    // the order of arrival is kept.
    if (Backlog() == 0) {
        for (; i < bytes.size() && FreeSpace() > 0; ++i) {
            data_[write_] = bytes[i];
            write_ = (write_ + 1) & kMask;
        }
    }
    const std::size_t rest = bytes.size() - i;
    const std::size_t room = kMaxBacklog - std::min(kMaxBacklog, Backlog());
    const std::size_t kept = std::min(rest, room);
    if (kept > 0) {
        if (backlogRead_ > 0 && backlogRead_ >= backlog_.size() / 2) {
            backlog_.erase(0, backlogRead_);
            backlogRead_ = 0;
        }
        backlog_.append(bytes.substr(i, kept));
    }
    const std::size_t lost = rest - kept;
    dropped_ += lost;
    return lost;
}

bool ReceiveRing::Read(char& byte) {
    if (read_ == write_) {
        Refill();
        if (read_ == write_) {
            return false;
        }
    }
    byte = data_[read_];
    read_ = (read_ + 1) & kMask;
    // The array stays full while bytes wait behind it, so that its gauge
    // shows a framer that is behind.
    if (Backlog() > 0) {
        data_[write_] = backlog_[backlogRead_++];
        write_ = (write_ + 1) & kMask;
        if (Backlog() == 0) {
            backlog_.clear();
            backlogRead_ = 0;
        }
    }
    return true;
}

void ReceiveRing::Refill() {
    while (Backlog() > 0 && FreeSpace() > 0) {
        data_[write_] = backlog_[backlogRead_++];
        write_ = (write_ + 1) & kMask;
    }
    if (Backlog() == 0) {
        backlog_.clear();
        backlogRead_ = 0;
    }
}

void ReceiveRing::Reset() {
    read_ = write_ = 0;
    backlog_.clear();
    backlogRead_ = 0;
}

} // namespace tavin
