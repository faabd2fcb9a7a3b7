/*
 * Lists the computer's serial ports, as text or as JSON, and for each one the utility port numbers
 * whose configured device resolves to the same file. The ports come from a SerialPortLister,
 * SystemSerialPorts in the program, and a PreferenceLookup over the loaded INI file supplies the
 * device each port number names. A preferences file that fails to load stops the command only when
 * IniGiven is true.
 */
#include "PortsCommand.h"

#include "cli/CliExit.h"

#include "files/IniFile.h"
#include "link/PortNaming.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSerialPortInfo>

namespace tavin {

namespace {

// Port numbers 1 to 255 are searched for each device, each one resolved through the file system.
constexpr int kMaxPortNumber = 255;

// A device path as the file system resolves it, so that a by-id link and
// the device it points at are the same port.
std::string Resolved(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty when the path does not exist, so a missing device falls back to
    // its absolute path and is compared as text.
    return (canonical.isEmpty() ? info.absoluteFilePath() : canonical).toStdString();
}

// The utility's port numbers whose device is this one.
std::vector<int> NumbersOf(const std::string& device, const PreferenceLookup& prefs) {
    std::vector<int> numbers;
    const std::string target = Resolved(device);
    // Every number is tried, so a device that two numbers name, say 3 and 7, lists both.
    for (int n = 1; n <= kMaxPortNumber; ++n) {
        if (Resolved(PortDeviceName(n, prefs, false)) == target) {
            numbers.push_back(n);
        }
    }
    return numbers;
}

std::string Hex4(int id) {
    // Masked to 16 bits and padded to four lowercase hex digits, so 0x403 prints as "0403".
    return Formatted("%04x", id & 0xFFFF);
}

} // namespace

std::vector<SerialPortEntry> SystemSerialPorts() {
    std::vector<SerialPortEntry> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialPortEntry e;
        e.device = info.systemLocation().toStdString();
        e.description = info.description().toStdString();
        e.manufacturer = info.manufacturer().toStdString();
        e.serialNumber = info.serialNumber().toStdString();
        if (info.hasVendorIdentifier()) {
            e.vendorId = info.vendorIdentifier();
        }
        if (info.hasProductIdentifier()) {
            e.productId = info.productIdentifier();
        }
        ports.push_back(std::move(e));
    }
    return ports;
}

int RunPortsCommand(const CliArgs& args, const SerialPortLister& lister) {
    const CliWriter& w = args.Writer();
    IniFile prefs;
    std::string why;
    // When IniGiven is false a failed load goes on with empty preferences, so no port gets a
    // number unless PortDeviceName's default names it.
    if (prefs.Load(args.Ini(), &why) != IniFile::LoadResult::Loaded && args.IniGiven()) {
        w.Note("cannot read the preferences: " + why);
        return kExitFile;
    }
    const PreferenceLookup lookup = [&prefs](const std::string& section, const std::string& key) {
        return prefs.Get(section, key);
    };
    const std::vector<SerialPortEntry> ports = lister();
    if (args.Has("json")) {
        QJsonArray list;
        for (const SerialPortEntry& p : ports) {
            QJsonArray numbers;
            for (int n : NumbersOf(p.device, lookup)) {
                numbers.append(n);
            }
            // The system's texts, not the transmitter's: they came from Qt
            // as UTF-8 and go back the same way.
            QJsonObject o{{"device", QString::fromStdString(p.device)},
                          {"description", QString::fromStdString(p.description)},
                          {"manufacturer", QString::fromStdString(p.manufacturer)},
                          {"serialNumber", QString::fromStdString(p.serialNumber)},
                          {"portNumbers", numbers}};
            // A port without a USB id gets JSON null for it, so the key is always present.
            const auto id = [](std::optional<int> value) {
                return value ? QJsonValue(QString::fromStdString(Hex4(*value))) : QJsonValue();
            };
            o["vendorId"] = id(p.vendorId);
            o["productId"] = id(p.productId);
            list.append(o);
        }
        w.JsonIndented(QJsonObject{{"ports", list}});
        return kExitOk;
    }
    if (ports.empty()) {
        w.Note("this computer offers no serial ports");
        return kExitOk;
    }
    for (const SerialPortEntry& p : ports) {
        w.OutLine(p.device);
        const auto row = [&w](const char* name, const std::string& value) {
            if (!value.empty()) {
                w.OutLine("  " + std::string(name) + ": " + value);
            }
        };
        row("description", p.description);
        row("manufacturer", p.manufacturer);
        row("serial number", p.serialNumber);
        // The USB id row appears when either id is known, with "----" for the other, as in
        // "0403:----".
        if (p.vendorId || p.productId) {
            row("USB id", (p.vendorId ? Hex4(*p.vendorId) : "----") + ":" +
                              (p.productId ? Hex4(*p.productId) : "----"));
        }
        std::string numbers;
        for (int n : NumbersOf(p.device, lookup)) {
            numbers += (numbers.empty() ? "" : ", ") + std::string("COM") + std::to_string(n);
        }
        // A port no number names gets a hint with the [COMM] entry that would map it.
        row("utility port", numbers.empty()
                                ? std::string("none (add Port<N>=" + p.device + " to [COMM])")
                                : numbers);
    }
    return kExitOk;
}

// The program's entry point uses the system's ports.
int RunPortsCommand(const CliArgs& args) {
    return RunPortsCommand(args, SystemSerialPorts);
}

} // namespace tavin
