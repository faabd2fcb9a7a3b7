/*
 * Writes a visit record as indented JSON and reads it back, loads and saves such files, and gives
 * the host facts a record needs: computer name, local UTC offset and a file's SHA-256. Each text
 * goes through Latin-1 in both directions, and times and counts are stored as JSON numbers that
 * read back truncated to whole numbers. Reading requires only a top-level object holding "format"
 * and "events"; any other missing field reads as empty, zero or false. VisitFileSaver binds a path
 * so that a VisitLog can save the whole record again after each change.
 */
#include "files/qt/VisitJson.h"

#include "files/AtomicFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>
#include <QTimeZone>

namespace tavin {

namespace {

// The record's texts are the program's single-byte texts; JSON carries them
// as Latin-1 so that every byte comes back as it went.
QString Q(const std::string& s) {
    // fromLatin1 maps each byte to one character of the same value, so every byte value survives,
    // and S reverses the mapping.
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}
std::string S(const QJsonValue& v) {
    // A missing or non-string value gives an empty string.
    return v.toString().toLatin1().toStdString();
}
qint64 I(const QJsonValue& v) {
    // JSON numbers are doubles, so whole values are exact up to 2^53 in size; a fraction is
    // truncated toward zero and a missing value gives 0.
    return static_cast<qint64>(v.toDouble());
}

QJsonArray Strings(const std::vector<std::string>& list) {
    QJsonArray a;
    for (const std::string& s : list) {
        a.append(Q(s));
    }
    return a;
}

std::vector<std::string> Strings(const QJsonValue& v) {
    std::vector<std::string> list;
    // A missing or non-array value gives an empty list.
    for (const QJsonValue& s : v.toArray()) {
        list.push_back(S(s));
    }
    return list;
}

QJsonObject Clock(const VisitClockReading& c) {
    return {{"utc", double(c.utc)}, {"unitTime", Q(c.unitTime)},    {"unitDate", Q(c.unitDate)},
            {"notSet", c.notSet},   {"offsetKnown", c.offsetKnown}, {"offset", double(c.offset)}};
}

VisitClockReading Clock(const QJsonObject& o) {
    VisitClockReading c;
    // Fields absent from the object read as 0, empty or false.
    c.utc = I(o["utc"]);
    c.unitTime = S(o["unitTime"]);
    c.unitDate = S(o["unitDate"]);
    c.notSet = o["notSet"].toBool();
    c.offsetKnown = o["offsetKnown"].toBool();
    c.offset = I(o["offset"]);
    return c;
}

QJsonObject Assignment(const VisitAssignment& a) {
    return {{"checked", a.checked}, {"overall", Q(a.overall)}, {"rows", Strings(a.rows)}};
}

VisitAssignment Assignment(const QJsonObject& o) {
    // The braces follow the member order checked, overall, rows of VisitAssignment.
    return {o["checked"].toBool(), S(o["overall"]), Strings(o["rows"])};
}

} // namespace

std::string VisitToJson(const VisitRecord& r) {
    QJsonObject o;
    o["format"] = r.format;
    o["program"] = Q(r.program);
    o["programVersion"] = Q(r.programVersion);
    o["computer"] = Q(r.computer);
    o["localOffsetMinutes"] = r.localOffsetMinutes;
    // Times are written as doubles so that 64-bit values fit JSON's number type.
    o["started"] = double(r.started);
    o["ended"] = double(r.ended);
    o["finished"] = r.finished;
    o["platformId"] = Q(r.platformId);
    o["serialNumber"] = Q(r.serialNumber);
    o["firmware"] = Q(r.firmware);
    o["linkUp"] = double(r.linkUp);
    o["linkDown"] = double(r.linkDown);
    o["linkLost"] = r.linkLost;
    o["foundFrom"] = Q(r.foundFrom);
    o["foundAt"] = double(r.foundAt);
    o["foundConfig"] = Q(r.foundConfig);
    o["leftFrom"] = Q(r.leftFrom);
    o["leftAt"] = double(r.leftAt);
    o["leftConfig"] = Q(r.leftConfig);
    o["sent"] = r.sent;
    o["readAfterSend"] = r.readAfterSend;
    QJsonArray changes;
    for (const VisitChange& c : r.changes) {
        changes.append(QJsonObject{{"page", Q(c.page)},
                                   {"setting", Q(c.setting)},
                                   {"asFound", Q(c.asFound)},
                                   {"asLeft", Q(c.asLeft)}});
    }
    o["changes"] = changes;
    o["assignmentFound"] = Assignment(r.assignmentFound);
    o["assignmentLeft"] = Assignment(r.assignmentLeft);
    // An absent reading is left out entirely, and the reader restores the empty optional from the
    // missing key.
    if (r.clockFound) {
        o["clockFound"] = Clock(*r.clockFound);
    }
    QJsonArray afterSet;
    for (const VisitClockReading& c : r.clockAfterSet) {
        afterSet.append(Clock(c));
    }
    o["clockAfterSet"] = afterSet;
    o["clockSets"] = r.clockSets;
    o["statusAt"] = double(r.statusAt);
    QJsonArray status;
    for (const auto& [key, value] : r.status) {
        // Each status line is a two-element array rather than an object key, so order and repeated
        // keys survive.
        status.append(QJsonArray{Q(key), Q(value)});
    }
    o["status"] = status;
    QJsonArray tests;
    for (const VisitTestTransmission& t : r.tests) {
        tests.append(QJsonObject{
            {"utc", double(t.utc)}, {"request", Q(t.request)}, {"answers", Strings(t.answers)}});
    }
    o["tests"] = tests;
    o["log"] = QJsonObject{{"retrieved", r.log.retrieved},
                           {"utc", double(r.log.utc)},
                           {"records", double(r.log.records)},
                           {"first", Q(r.log.first)},
                           {"last", Q(r.log.last)},
                           {"file", Q(r.log.file)},
                           {"sha256", Q(r.log.sha256)}};
    QJsonArray events;
    for (const VisitEvent& e : r.events) {
        events.append(
            QJsonObject{{"utc", double(e.utc)}, {"kind", Q(e.kind)}, {"text", Q(e.text)}});
    }
    o["events"] = events;
    const VisitTechnician& t = r.technician;
    QJsonArray checklist;
    for (const VisitChecklistItem& item : t.checklist) {
        // The state is stored as its word, not its enum number.
        checklist.append(QJsonObject{{"item", Q(item.item)},
                                     {"state", Q(std::string(ChecklistWord(item.state)))},
                                     {"note", Q(item.note)}});
    }
    o["technician"] = QJsonObject{{"name", Q(t.name)},           {"arrival", Q(t.arrival)},
                                  {"departure", Q(t.departure)}, {"weather", Q(t.weather)},
                                  {"notes", Q(t.notes)},         {"checklist", checklist}};
    // toJson writes UTF-8, so bytes above 127 become two-byte sequences in the file and come back
    // through toLatin1.
    return QJsonDocument(o).toJson(QJsonDocument::Indented).toStdString();
}

bool VisitFromJson(const std::string& text, VisitRecord& out, std::string* error) {
    QJsonParseError parseError;
    const QJsonDocument doc =
        QJsonDocument::fromJson(QByteArray(text.data(), qsizetype(text.size())), &parseError);
    // A parse failure reports Qt's message; valid JSON that is not an object is "not a visit
    // record".
    if (doc.isNull() || !doc.isObject()) {
        if (error) {
            *error = doc.isNull() ? parseError.errorString().toStdString()
                                  : std::string("not a visit record");
        }
        return false;
    }
    const QJsonObject o = doc.object();
    // These two keys are the only test that the text is a visit record.
    if (!o.contains("format") || !o.contains("events")) {
        if (error) {
            *error = "not a visit record";
        }
        return false;
    }
    VisitRecord r;
    // The default 1 applies only when "format" is present but not an integer.
    r.format = o["format"].toInt(1);
    r.program = S(o["program"]);
    r.programVersion = S(o["programVersion"]);
    r.computer = S(o["computer"]);
    r.localOffsetMinutes = o["localOffsetMinutes"].toInt();
    r.started = I(o["started"]);
    r.ended = I(o["ended"]);
    r.finished = o["finished"].toBool();
    r.platformId = S(o["platformId"]);
    r.serialNumber = S(o["serialNumber"]);
    r.firmware = S(o["firmware"]);
    r.linkUp = I(o["linkUp"]);
    r.linkDown = I(o["linkDown"]);
    r.linkLost = o["linkLost"].toBool();
    r.foundFrom = S(o["foundFrom"]);
    r.foundAt = I(o["foundAt"]);
    r.foundConfig = S(o["foundConfig"]);
    r.leftFrom = S(o["leftFrom"]);
    r.leftAt = I(o["leftAt"]);
    r.leftConfig = S(o["leftConfig"]);
    r.sent = o["sent"].toBool();
    r.readAfterSend = o["readAfterSend"].toBool();
    for (const QJsonValue& v : o["changes"].toArray()) {
        const QJsonObject c = v.toObject();
        r.changes.push_back({S(c["page"]), S(c["setting"]), S(c["asFound"]), S(c["asLeft"])});
    }
    r.assignmentFound = Assignment(o["assignmentFound"].toObject());
    r.assignmentLeft = Assignment(o["assignmentLeft"].toObject());
    if (o.contains("clockFound")) {
        r.clockFound = Clock(o["clockFound"].toObject());
    }
    for (const QJsonValue& v : o["clockAfterSet"].toArray()) {
        r.clockAfterSet.push_back(Clock(v.toObject()));
    }
    r.clockSets = o["clockSets"].toInt();
    r.statusAt = I(o["statusAt"]);
    for (const QJsonValue& v : o["status"].toArray()) {
        const QJsonArray pair = v.toArray();
        // QJsonArray::at returns an undefined value when out of range, so a short pair gives empty
        // strings.
        r.status.push_back({S(pair.at(0)), S(pair.at(1))});
    }
    for (const QJsonValue& v : o["tests"].toArray()) {
        const QJsonObject t = v.toObject();
        r.tests.push_back({I(t["utc"]), S(t["request"]), Strings(t["answers"])});
    }
    const QJsonObject log = o["log"].toObject();
    r.log.retrieved = log["retrieved"].toBool();
    r.log.utc = I(log["utc"]);
    // Truncated like the times, so a fractional count loses its fraction.
    r.log.records = static_cast<long long>(log["records"].toDouble());
    r.log.first = S(log["first"]);
    r.log.last = S(log["last"]);
    r.log.file = S(log["file"]);
    r.log.sha256 = S(log["sha256"]);
    for (const QJsonValue& v : o["events"].toArray()) {
        const QJsonObject e = v.toObject();
        r.events.push_back({I(e["utc"]), S(e["kind"]), S(e["text"])});
    }
    const QJsonObject t = o["technician"].toObject();
    r.technician.name = S(t["name"]);
    r.technician.arrival = S(t["arrival"]);
    r.technician.departure = S(t["departure"]);
    r.technician.weather = S(t["weather"]);
    r.technician.notes = S(t["notes"]);
    // Without the key, the checklist a default VisitRecord holds is kept rather than emptied.
    if (t.contains("checklist")) {
        r.technician.checklist.clear();
        for (const QJsonValue& v : t["checklist"].toArray()) {
            const QJsonObject item = v.toObject();
            VisitChecklistItem i{S(item["item"]), ChecklistState::NotDone, S(item["note"])};
            // A state this program does not know is not read as done.
            ChecklistFromWord(S(item["state"]), i.state);
            r.technician.checklist.push_back(i);
        }
    }
    // out changes only on success; every failure above leaves it as the caller passed it.
    out = std::move(r);
    return true;
}

bool LoadVisitFile(const std::string& path, VisitRecord& record, std::string* error) {
    std::string text;
    if (!ReadWholeFile(path, text, error)) {
        return false;
    }
    std::string why;
    // The parse error goes into a local first so that the caller's message can add the path in
    // front.
    if (!VisitFromJson(text, record, &why)) {
        if (error) {
            *error = "'" + path + "' is not a visit record: " + why;
        }
        return false;
    }
    return true;
}

bool SaveVisitFile(const std::string& path, const VisitRecord& record, std::string* error) {
    // The whole record is written again on each save, through WriteFileAtomically.
    return WriteFileAtomically(path, VisitToJson(record), error);
}

VisitLog::Saver VisitFileSaver(std::string path) {
    // The path is moved into the closure, and each call writes the record it is given to that same
    // path.
    return [path = std::move(path)](const VisitRecord& record, std::string* error) {
        return SaveVisitFile(path, record, error);
    };
}

std::string ComputerName() {
    return QSysInfo::machineHostName().toStdString();
}

int ComputerLocalOffsetMinutes() {
    // The offset in force now, not at the record's times; seconds are divided by 60 with
    // truncation, so -16200 gives -270.
    return QDateTime::currentDateTime().offsetFromUtc() / 60;
}

std::string FileSha256(const std::string& path) {
    QFile file(QString::fromStdString(path));
    // An open or read failure returns an empty string, the same as the other failure below.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) {
        return {};
    }
    // The digest is returned as lowercase hex, 64 characters for SHA-256.
    return hash.result().toHex().toStdString();
}

} // namespace tavin
