/*
 * Opens, closes and watches the serial port for the link, and builds the texts the user sees about
 * it. InitComPort handles a port the user picks: it ends any watch, closes the open port, opens
 * the new one, and either records it through Opened or resets the selection to 0. ComPortLost
 * closes a failing port and starts watching its path and the aliases found when it opened.
 * TryReopenLostPort reopens the first watched path that is present and opens cleanly. The members
 * selectedPort_, aliases_, watchPaths_ and lostPort_ carry this state between calls.
 */
#include "link/ComPortControl.h"

#include "link/LinkTexts.h"
#include "link/TransmitterLink.h"

namespace tavin {

namespace {

std::string ComName(int port) {
    return texts::kCom + std::to_string(port);
}

} // namespace

// Accepts 0 (no port) through kMaxPort; anything else, for example -1, gets a message naming the
// number.
std::optional<std::string> PortNumberError(long long port) {
    if (port >= 0 && port <= ComPortControl::kMaxPort) {
        return std::nullopt;
    }
    return texts::kPortNumberRange + std::to_string(port) + texts::kPortNumberRangeHint;
}

// None gives an empty string. InUse names only the port. NotFound and Unsupported add the device
// detail when there is any. PermissionDenied always names the device and adds the group hint.
// Other, and any value not listed, falls to the generic text plus detail. "\r" starts a new line
// in the box.
std::string OpenErrorMessage(int port, const std::string& device, const PortOpenResult& result) {
    auto withDetail = [&](std::string text) {
        if (!result.detail.empty()) {
            text += "\r" + device + ": " + result.detail;
        }
        return text;
    };
    switch (result.error) {
    case PortOpenError::None:
        return {};
    case PortOpenError::InUse:
        return ComName(port) + texts::kAlreadyInUse;
    case PortOpenError::NotFound:
    case PortOpenError::Unsupported:
        return withDetail(texts::kCouldNotInitCom + std::to_string(port));
    case PortOpenError::PermissionDenied:
        return texts::kCouldNotInitCom + std::to_string(port) + "\r" + device + ": " +
               texts::kPermissionDenied;
    case PortOpenError::Other:
        break;
    }
    return withDetail(texts::kCouldNotInitComms);
}

// Checked in this order, so only the first failing condition is reported; the number shown is
// comNum, not selectedPort.
std::optional<std::string> LinkNotReadyMessage(int selectedPort, bool transmitterAnswering,
                                               bool portReady, int comNum) {
    if (selectedPort == 0) {
        return std::string(texts::kSelectComPort);
    }
    if (!transmitterAnswering) {
        return texts::kConnectTavin + std::to_string(comNum);
    }
    if (!portReady) {
        return texts::kTryingToOpen + std::to_string(comNum);
    }
    return std::nullopt;
}

ComPortControl::ComPortControl(TransmitterLink& link, SerialDevice& device, ComPortHost& host)
    : link_(link), device_(device), host_(host) {}

// A bad number changes nothing, and the result is whether the old port is still open.
bool ComPortControl::InitComPort(int port) {
    if (auto error = PortNumberError(port)) {
        host_.ShowErrorBox(*error);
        return device_.IsOpen();
    }
    // The user's choice replaces the port that was lost.
    StopWatching();
    // Bytes still in the ring came from the previous port and are dropped before any switch.
    link_.ResetReceiveRing();
    if (device_.IsOpen()) {
        device_.Close();
        ComPortPortClose();
    }
    selectedPort_ = port;
    // Port 0 means no port: the old one is closed, and the branch below records that nothing is
    // selected.
    if (port != 0) {
        const std::string device = DeviceName(port);
        PortOpenResult result = device_.Open(device);
        if (result.Ok() && device_.IsOpen()) {
            ComPortPortOpen();
        } else {
            // A call that reports success but leaves the device closed is shown as the generic
            // failure, so the box never gets the empty None text.
            if (result.Ok()) {
                result.error = PortOpenError::Other;
            }
            host_.ShowErrorBox(OpenErrorMessage(port, device, result));
        }
    }
    const bool open = device_.IsOpen();
    if (open) {
        Opened(port);
        host_.ShowCommStatus(ComName(port));
    } else {
        // With no port open, no aliases are kept and the selection goes back to 0.
        aliases_.clear();
        selectedPort_ = 0;
        host_.ShowCommStatus(texts::kComNone);
        link_.SetIndicator(IndicatorLook::Error);
        host_.ConfigureAutoPoll();
        host_.CheckComMenuItem(selectedPort_);
    }
    return open;
}

// Records a working port: the aliases SerialAliases returns for its device are kept for a later
// loss, retries are reset, the indicator turns Ok, and the host is told the port is ready.
void ComPortControl::Opened(int port) {
    selectedPort_ = port;
    aliases_ = SerialAliases(DeviceName(port), ByIdFolder);
    link_.ResetRetries();
    link_.SetIndicator(IndicatorLook::Ok);
    host_.ConfigureAutoPoll();
    host_.CheckComMenuItem(port);
    host_.PortReady();
}

// Does nothing unless a watch is on, so the host hears WatchLostPort(false) once per watch.
void ComPortControl::StopWatching() {
    if (!watchPaths_.empty()) {
        watchPaths_.clear();
        lostPort_ = 0;
        host_.WatchLostPort(false);
    }
}

bool ComPortControl::TryReopenLostPort() {
    if (watchPaths_.empty() || device_.IsOpen()) {
        return false;
    }
    // A copy, because StopWatching clears watchPaths_ while the alias loop below still reads the
    // list.
    const std::vector<std::string> watched = watchPaths_;
    for (const std::string& path : watched) {
        // When DevicePresentNow is unset, no path counts as present and nothing is reopened.
        if (!DevicePresentNow || !DevicePresentNow(path)) {
            continue;
        }
        link_.ResetReceiveRing();
        const PortOpenResult result = device_.Open(path);
        if (!result.Ok() || !device_.IsOpen()) {
            // Not ready yet (the system may still be setting it up): the
            // next look tries again, without a box each time.
            if (device_.IsOpen()) {
                device_.Close();
            }
            continue;
        }
        // Read before StopWatching, which sets lostPort_ to 0.
        const int port = lostPort_;
        StopWatching();
        ComPortPortOpen();
        Opened(port);
        if (aliases_.empty()) {
            // Opened under its stable name: keep looking for it there.
            for (const std::string& p : watched) {
                // For example, watched {own path, stable name} leaves aliases {stable name}, so a
                // second loss watches both again.
                if (p != DeviceName(port)) {
                    aliases_.push_back(p);
                }
            }
        }
        host_.ShowCommStatus(ComName(port) + texts::kReconnected);
        host_.PortReopened(port);
        return true;
    }
    return false;
}

void ComPortControl::ComPortPortOpen() {
    device_.Flush();
    link_.PortOpened();
}

void ComPortControl::ComPortPortClose() {
    link_.PortClosed();
}

void ComPortControl::ComPortLost(const std::string& detail) {
    // A failing device reports itself many times; only the first counts.
    if (!device_.IsOpen() && !link_.PortReady()) {
        return;
    }
    const int port = selectedPort_;
    if (device_.IsOpen()) {
        device_.Close();
    }
    ComPortPortClose();
    link_.PortLost();
    selectedPort_ = 0;
    // The device may come back (an adapter replugged, the far end restarted):
    // under its own path, or under a stable name that led to it.
    if (port != 0) {
        // Own path first, then each alias, so TryReopenLostPort tries them in that order.
        watchPaths_ = {DeviceName(port)};
        for (const std::string& alias : aliases_) {
            watchPaths_.push_back(alias);
        }
        lostPort_ = port;
        host_.WatchLostPort(true);
    }
    host_.ShowCommStatus(texts::kComNone);
    host_.ConfigureAutoPoll();
    host_.CheckComMenuItem(0);
    std::string text = ComName(port) + texts::kConnectionLost;
    if (!detail.empty()) {
        text += "\r" + DeviceName(port) + ": " + detail;
    }
    host_.ShowErrorBox(text);
}

// True only when a port is selected, the transmitter answers and the port is ready; the box
// appears only when showMessage asks for it.
bool ComPortControl::CheckLinkReady(bool showMessage) const {
    auto message =
        LinkNotReadyMessage(selectedPort_, link_.TransmitterAnswering(), link_.PortReady(), ComNum);
    if (message && showMessage) {
        host_.ShowErrorBox(*message);
    }
    return !message;
}

} // namespace tavin
