/*
 * Converts the configuration model to and from JSON through the model's own field visitors.
 * VisitTop calls the visitor once per field with its key, and Writer and Reader are the two
 * visitors. Writer stores each value in an object, with records nested as objects and tables as
 * arrays of one object per row. Reader assigns only the keys present and checks their types and
 * ranges. It records the first problem with its key path in an error string shared by every nested
 * Reader, and all later fields are then skipped.
 */
#include "cli/ConfigJson.h"

#include "files/ConfigVisit.h"
#include "support/qt/Latin1.h"

#include <QJsonArray>

#include <cmath>
#include <limits>
#include <optional>

namespace tavin {
namespace {

class Writer {
public:
    QJsonObject obj;

    void operator()(const char* key, bool& b) { obj[key] = b; }
    void operator()(const char* key, std::int32_t& i) { obj[key] = i; }
    void operator()(const char* key, std::uint8_t& i) { obj[key] = int(i); }
    void operator()(const char* key, double& d) { obj[key] = d; }
    void operator()(const char* key, std::string& s) { obj[key] = Latin1(s); }
    void operator()(const char* key, char& c) {
        // '\0' means no character and is written as an empty string; any other byte becomes a
        // one-character string.
        obj[key] = c == '\0' ? QString() : QString(QChar::fromLatin1(c));
    }
    void operator()(const char* key, OpFlagSet& flags) {
        QJsonArray a;
        for (bool f : flags) {
            a.append(f);
        }
        obj[key] = a;
    }
    void operator()(const char* key, std::array<std::uint8_t, kArgosDataPackSize>& pack) {
        QJsonArray a;
        for (auto w : pack) {
            a.append(int(w));
        }
        obj[key] = a;
    }
    void operator()(const char* key, std::vector<std::string>& list) {
        QJsonArray a;
        for (const auto& s : list) {
            a.append(Latin1(s));
        }
        obj[key] = a;
    }
    // A record is written by a fresh Writer whose object becomes the value under key. Table does
    // the same for every row, so all N rows appear even when unused.
    template <typename R, typename F> void Record(const char* key, R& r, F visit) {
        Writer w;
        visit(r, w);
        obj[key] = w.obj;
    }
    template <typename R, std::size_t N> void Table(const char* key, std::array<R, N>& rows) {
        QJsonArray a;
        for (auto& r : rows) {
            Writer w;
            VisitRow(r, w);
            a.append(w.obj);
        }
        obj[key] = a;
    }
};

class Reader {
public:
    Reader(const QJsonObject& o, QString path, QString& error)
        : obj_(o), path_(std::move(path)), error_(error) {}

    // error_ is shared with every nested Reader, so a failure deep inside a table also stops the
    // Readers above it.
    bool Failed() const { return !error_.isEmpty(); }

    void operator()(const char* key, bool& b) {
        if (auto v = Get(key, QJsonValue::Bool)) {
            b = v->toBool();
        }
    }
    void operator()(const char* key, std::int32_t& i) { Integer(key, i); }
    void operator()(const char* key, std::uint8_t& i) { Integer(key, i); }
    void operator()(const char* key, double& d) {
        if (auto v = Get(key, QJsonValue::Double)) {
            d = v->toDouble();
        }
    }
    void operator()(const char* key, std::string& s) {
        if (auto v = Get(key, QJsonValue::String)) {
            if (!ToLatin1(key, v->toString(), s)) {
                return;
            }
        }
    }
    void operator()(const char* key, char& c) {
        if (auto v = Get(key, QJsonValue::String)) {
            std::string s;
            if (!ToLatin1(key, v->toString(), s)) {
                return;
            }
            // An empty string sets the character to '\0', the reverse of Writer; two or more
            // characters fail.
            if (s.size() > 1) {
                Fail(key, "one character expected");
                return;
            }
            c = s.empty() ? '\0' : s.front();
        }
    }
    void operator()(const char* key, OpFlagSet& flags) {
        // An array may be shorter than the model's: only the first entries are assigned and the
        // rest keep their values. Longer arrays already failed in Array.
        if (auto a = Array(key, flags.size())) {
            for (qsizetype i = 0; i < a->size(); ++i) {
                if (!(*a)[i].isBool()) {
                    Fail(key, "booleans expected");
                    return;
                }
                flags[i] = (*a)[i].toBool();
            }
        }
    }
    void operator()(const char* key, std::array<std::uint8_t, kArgosDataPackSize>& pack) {
        if (auto a = Array(key, pack.size())) {
            for (qsizetype i = 0; i < a->size(); ++i) {
                std::uint8_t w = 0;
                if (!IntegerValue((*a)[i], w)) {
                    Fail(key, "numbers from 0 to 255 expected");
                    return;
                }
                pack[i] = w;
            }
        }
    }
    void operator()(const char* key, std::vector<std::string>& list) {
        // A list has no fixed length, so any array up to int's maximum replaces it. An element
        // that is not a single-byte text fails, leaving the entries read so far.
        if (auto a = Array(key, std::numeric_limits<int>::max())) {
            list.clear();
            for (const auto& v : *a) {
                std::string s;
                if (!v.isString() || !ToLatin1(key, v.toString(), s)) {
                    Fail(key, "texts expected");
                    return;
                }
                list.push_back(std::move(s));
            }
        }
    }
    template <typename R, typename F> void Record(const char* key, R& r, F visit) {
        if (auto v = Get(key, QJsonValue::Object)) {
            Reader sub(v->toObject(), Path(key), error_);
            visit(r, sub);
        }
    }
    template <typename R, std::size_t N> void Table(const char* key, std::array<R, N>& rows) {
        if (auto a = Array(key, N)) {
            // Each row is read by its own Reader whose path names the row, e.g. key "T" row 2
            // gives "T[2]" and its fields "T[2].x". Rows the array does not reach keep their
            // values.
            for (qsizetype i = 0; i < a->size() && !Failed(); ++i) {
                if (!(*a)[i].isObject()) {
                    Fail(key, "rows must be objects");
                    return;
                }
                Reader sub((*a)[i].toObject(), Path(key) + "[" + QString::number(i) + "]", error_);
                VisitRow(rows[i], sub);
            }
        }
    }

private:
    QString Path(const char* key) const {
        return path_.isEmpty() ? QString(key) : path_ + "." + key;
    }
    void Fail(const char* key, const char* what) {
        if (error_.isEmpty()) {
            error_ = Path(key) + ": " + what;
        }
    }
    std::optional<QJsonValue> Get(const char* key, QJsonValue::Type type) {
        // A missing key, or any key once an error is set, yields nothing, so the field keeps its
        // value.
        if (Failed() || !obj_.contains(key)) {
            return std::nullopt;
        }
        const QJsonValue v = obj_.value(key);
        if (v.type() != type) {
            Fail(key, "value of the wrong type");
            return std::nullopt;
        }
        return v;
    }
    std::optional<QJsonArray> Array(const char* key, std::size_t maxSize) {
        auto v = Get(key, QJsonValue::Array);
        if (!v) {
            return std::nullopt;
        }
        const QJsonArray a = v->toArray();
        if (static_cast<std::size_t>(a.size()) > maxSize) {
            Fail(key, "too many entries");
            return std::nullopt;
        }
        return a;
    }
    bool ToLatin1(const char* key, const QString& text, std::string& out) {
        for (QChar ch : text) {
            // Each UTF-16 unit must fit in one byte: "é" (U+00E9) passes, "€" (U+20AC) fails.
            if (ch.unicode() > 0xFF) {
                Fail(key, "only single-byte characters can be sent");
                return false;
            }
        }
        out = Latin1(text);
        return true;
    }
    template <typename T> static bool IntegerValue(const QJsonValue& v, T& out) {
        if (!v.isDouble()) {
            return false;
        }
        const double d = v.toDouble();
        // Only whole numbers inside T's range convert: for uint8_t, 255 passes while 256, -1 and
        // 2.5 fail.
        if (std::floor(d) != d || d < double(std::numeric_limits<T>::min()) ||
            d > double(std::numeric_limits<T>::max())) {
            return false;
        }
        out = static_cast<T>(d);
        return true;
    }
    template <typename T> void Integer(const char* key, T& out) {
        if (auto v = Get(key, QJsonValue::Double)) {
            if (!IntegerValue(*v, out)) {
                Fail(key, "integer out of range");
            }
        }
    }

    QJsonObject obj_;
    QString path_;
    QString& error_;
};

} // namespace

QJsonObject ConfigToJson(const XmtrConfig& cfg) {
    XmtrConfig copy = cfg; // the visitors take the fields by reference
    Writer w;
    VisitTop(copy, w);
    return w.obj;
}

bool ConfigFromJson(const QJsonObject& doc, XmtrConfig& cfg, QString& error) {
    // error is cleared first because Failed() treats any text in it as an earlier failure.
    error.clear();
    // A document that does not say which advanced settings were read states
    // all of them: they are written and sent like every other value.
    cfg.General.AdvancedKnown = kKnownAllAdvanced;
    Reader r(doc, QString(), error);
    VisitTop(cfg, r);
    return error.isEmpty();
}

} // namespace tavin
