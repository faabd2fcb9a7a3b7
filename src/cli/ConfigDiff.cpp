/*
 * Turns a list of configuration differences into one JSON object that names both sides, says
 * whether they are equal and has one entry per difference. A difference of a single value carries
 * old and new JSON values. A table difference carries the table, the row and one entry per changed
 * field, and leaves out any side that has no value.
 */
#include "ConfigDiff.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tavin {

QJsonValue DiffValue(const std::string& json) {
    if (json.empty()) {
        return QJsonValue(QJsonValue::Undefined);
    }
    // Each stored value is already JSON text; wrapping it in brackets lets a bare scalar such as 5
    // or "x" parse as the array's single element.
    const QByteArray text = "[" + QByteArray::fromStdString(json) + "]";
    return QJsonDocument::fromJson(text).array().at(0);
}

QJsonObject DiffJson(const std::vector<ConfigDifference>& differences, const std::string& a,
                     const std::string& b) {
    QJsonArray list;
    for (const ConfigDifference& d : differences) {
        QJsonObject o;
        o["path"] = QString::fromStdString(d.path);
        o["kind"] = d.kind == ConfigDifference::Kind::Added     ? "added"
                    : d.kind == ConfigDifference::Kind::Removed ? "removed"
                                                                : "changed";
        if (d.table.empty()) {
            o["old"] = DiffValue(d.oldValue);
            o["new"] = DiffValue(d.newValue);
        } else {
            o["table"] = QString::fromStdString(d.table);
            o["row"] = d.row;
            QJsonArray fields;
            for (const FieldChange& f : d.fields) {
                QJsonObject field;
                field["field"] = QString::fromStdString(f.name);
                if (!f.oldValue.empty()) {
                    field["old"] = DiffValue(f.oldValue);
                }
                if (!f.newValue.empty()) {
                    field["new"] = DiffValue(f.newValue);
                }
                fields.append(field);
            }
            o["fields"] = fields;
        }
        list.append(o);
    }
    QJsonObject doc;
    doc["a"] = QString::fromStdString(a);
    doc["b"] = QString::fromStdString(b);
    doc["equal"] = differences.empty();
    doc["differences"] = list;
    return doc;
}

} // namespace tavin
