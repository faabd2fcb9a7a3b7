#pragma once
// The differences of two configurations (files/ConfigDiff.h) as a JSON
// document for scripts.

#include "files/ConfigDiff.h"

#include <QJsonObject>
#include <QJsonValue>

#include <string>
#include <vector>

namespace tavin {

// A value of a difference (a JSON text) as a JSON value; undefined when
// there is none (a side of an added or removed row).
QJsonValue DiffValue(const std::string& json);

// {"a": ..., "b": ..., "equal": bool, "differences": [...]}.
QJsonObject DiffJson(const std::vector<ConfigDifference>& differences, const std::string& a,
                     const std::string& b);

} // namespace tavin
