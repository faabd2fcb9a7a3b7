/*
 * Lists every field of the transmitter configuration model in one fixed order, for any visitor
 * type V. A visitor is called as v(name, field) for a plain field, as v.Record(name, record, fn)
 * for a nested record, whose fields fn walks with the same visitor, and as v.Table(name, table)
 * for a table of rows, whose row types each have a VisitRow overload. The references are
 * non-const, so one list serves both code that reads the model and code that fills it. The order
 * given here is the order ConfigFields reports fields in, and so the order the diff lists its
 * differences in.
 */
#pragma once
// Every field of the configuration model, record by record and row by row,
// in one fixed order. A visitor is called with each field's name and a
// reference to it; the JSON writer and reader, and the field list the
// configuration diff compares, all walk these same lists, so that they
// cannot drift apart.

#include "protocol/XmtrConfig.h"

namespace tavin {

// Each name here becomes the last part of a field's path under its record's name, as
// "General.TimeZoneOffset"; renaming one changes the path the diff reports for that field.
template <typename V> void VisitGeneral(TGeneralSettings& g, V& v) {
    v("PowerUpEnable", g.PowerUpEnable);
    v("PlatformIdString", g.PlatformIdString);
    v("PseudoBinaryHeader1", g.PseudoBinaryHeader1);
    v("PseudoBinaryHeader2", g.PseudoBinaryHeader2);
    v("InvalidReplaceChar", g.InvalidReplaceChar);
    v("TxPower100", g.TxPower100);
    v("TxPower300", g.TxPower300);
    v("TxPower1200", g.TxPower1200);
    v("TimeZoneOffset", g.TimeZoneOffset);
    v("SlashForNull", g.SlashForNull);
    v("LoggerMode", g.LoggerMode);
    v("GpsTimeSync", g.GpsTimeSync);
    v("GpsTcxoCal", g.GpsTcxoCal);
    v("GpsOcxoCal", g.GpsOcxoCal);
    v("GpsSyncTimeout", g.GpsSyncTimeout);
    v("AdvancedKnown", g.AdvancedKnown);
}

template <typename V> void VisitTimedTx(TTimedTxParams& t, V& v) {
    v("Modified", t.Modified);
    v("Channel", t.Channel);
    v("Interval", t.Interval);
    v("FirstTx", t.FirstTx);
    v("WindowLength", t.WindowLength);
    v("BitRate", t.BitRate);
    v("Interleaver", t.Interleaver);
    v("DataFormat", t.DataFormat);
    v("Preamble", t.Preamble);
    v("DataSource", t.DataSource);
    v("DataOrder", t.DataOrder);
    v("OpFlags", t.OpFlags);
}

template <typename V> void VisitRandomTx(TRandomTxParams& r, V& v) {
    v("Modified", r.Modified);
    v("Channel", r.Channel);
    v("Interval", r.Interval);
    v("Percent", r.Percent);
    v("RepeatCount", r.RepeatCount);
    v("BitRate", r.BitRate);
    v("Interleaver", r.Interleaver);
    v("DataFormat", r.DataFormat);
    v("DataSource", r.DataSource);
    v("DataOrder", r.DataOrder);
    v("OpFlags", r.OpFlags);
    v("ArgosEnabled", r.ArgosEnabled);
    v("ScdEnabled", r.ScdEnabled);
    v("ArgosChannel", r.ArgosChannel);
    // ArgosDataPack goes to v whole rather than to Table, so it is compared and written as one
    // field with one JSON value.
    v("ArgosDataPack", r.ArgosDataPack);
    v("ArgosInterval", r.ArgosInterval);
    v("ArgosRepeatCount", r.ArgosRepeatCount);
    v("ArgosTxPower", r.ArgosTxPower);
}

// The VisitRow overloads are chosen by the row type, so each table handed to Table is walked by
// the overload that matches its element type.
template <typename V> void VisitRow(TDataFormatRow& d, V& v) {
    v("SourceType", d.SourceType);
    v("SourceIndex", d.SourceIndex);
    v("ValueCount", d.ValueCount);
    v("StatFlags", d.StatFlags);
    v("FieldWidth", d.FieldWidth);
    v("Flags", d.Flags);
    v("Slope", d.Slope);
    v("Offset", d.Offset);
    v("Text", d.Text);
}

template <typename V> void VisitRow(TSDI12Row& s, V& v) {
    v("Enabled", s.Enabled);
    v("Append", s.Append);
    v("Label", s.Label);
    v("Address", s.Address);
    v("Measurement", s.Measurement);
    v("Concurrent", s.Concurrent);
    v("Value", s.Value);
    v("Interval", s.Interval);
    v("Offset", s.Offset);
    v("LogRate", s.LogRate);
    v("Delta", s.Delta);
    v("Trig", s.Trig);
}

template <typename V> void VisitRow(TInternSensor& s, V& v) {
    v("Label", s.Label);
    v("Type", s.Type);
    v("Interval", s.Interval);
    v("Offset", s.Offset);
    v("TimeFormat", s.TimeFormat);
    v("LogRate", s.LogRate);
    v("Delta", s.Delta);
    v("Trig", s.Trig);
}

template <typename V> void VisitTippingBucket(TTippingBucket& t, V& v) {
    v("RollOver", t.RollOver);
    v("Multiplier", t.Multiplier);
    v("ResetInterval", t.ResetInterval);
    v("ResetDays", t.ResetDays);
    v("ResetHour", t.ResetHour);
}

template <typename V> void VisitRow(TSensorMMA& m, V& v) {
    v("SourceType", m.SourceType);
    v("SourceIndex", m.SourceIndex);
    v("Interval", m.Interval);
    v("Offset", m.Offset);
    v("Min", m.Min);
    v("Max", m.Max);
    v("Avg", m.Avg);
    v("Vec", m.Vec);
}

template <typename V> void VisitRow(TRandomTrigger& t, V& v) {
    v("SensorType", t.SensorType);
    v("SensorIndex", t.SensorIndex);
    v("TriggerType", t.TriggerType);
    v("Limit", t.Limit);
}

// Top-level fields are visited before any record and carry no prefix, so their paths are the bare
// names. DroppedByFirmware filters out "SensorCountSDI12" and "SensorCountInternal" by these exact
// spellings, and DiffOptions' platform-id skip concerns the first two fields.
template <typename V> void VisitTop(XmtrConfig& c, V& v) {
    v("PlatformIdGoes", c.PlatformIdGoes);
    v("PlatformIdArgos", c.PlatformIdArgos);
    v("TimedEnabled", c.TimedEnabled);
    v("RandomEnabled", c.RandomEnabled);
    v("SDI12Present", c.SDI12Present);
    v("InternalPresent", c.InternalPresent);
    v("SensorCountSDI12", c.SensorCountSDI12);
    v("SensorCountInternal", c.SensorCountInternal);
    // The lambdas are generic, so the same record walk works with whichever visitor VisitTop was
    // given, reader or writer alike.
    v.Record("General", c.General, [](auto& r, auto& w) { VisitGeneral(r, w); });
    v.Record("TimedTx", c.TimedTx, [](auto& r, auto& w) { VisitTimedTx(r, w); });
    v.Record("RandomTx", c.RandomTx, [](auto& r, auto& w) { VisitRandomTx(r, w); });
    v.Table("TimedData", c.TimedData);
    v.Table("RandomData", c.RandomData);
    v.Table("SDI12", c.SDI12);
    v.Table("Internal", c.Internal);
    v.Record("TippingBucket", c.TippingBucket, [](auto& r, auto& w) { VisitTippingBucket(r, w); });
    v.Table("MinMaxAvg", c.MinMaxAvg);
    v.Table("RandomTriggers", c.RandomTriggers);
    // Equations is passed to v as one field, not to Table, so the visitor must take the whole list
    // as a single value.
    v("Equations", c.Equations);
}

} // namespace tavin
