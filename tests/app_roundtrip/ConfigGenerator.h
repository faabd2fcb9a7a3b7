#pragma once
// Configurations drawn from a seed for the round-trip property: every scalar
// at its minimum, its maximum, a middle value or a value a unit may hold
// outside the field's limits; every operation flag bit; every list entry;
// GOES, ARGOS and ARGOS & SCD; tables full, sparse (a few rows) and empty;
// labels of every length; advanced settings present or not; the timed
// interval with or without its days.

#include "common/SampleConfigs.h"
#include "protocol/XmtrConfig.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tavin::test {

class ConfigGenerator {
public:
    explicit ConfigGenerator(std::uint32_t seed) : rng_(seed) {}

    struct Drawn {
        XmtrConfig cfg;
        bool advancedInData = false; // the data carries the advanced settings
        bool advancedAtLoad = false; // "Advanced Settings" is on when it is loaded
        bool advancedAtSend = false; // ... and when it is sent or saved
    };

    Drawn Draw() {
        Drawn d;
        ConfigSize size;
        size.sdi12 = TableSize(kSDI12Rows);
        size.intern = TableSize(kInternRows);
        size.timed = TableSize(kTimedDataRows);
        size.random = TableSize(kRandomDataRows);
        size.triggers = TableSize(kRandomTriggerRows);
        size.equations = TableSize(20);
        size.minMaxAvg = TableSize(kMinMaxAvgRows);
        XmtrConfig& c = d.cfg;
        c = SampleConfig(size);

        const int mode = Pick(3); // GOES, ARGOS, ARGOS & SCD
        c.RandomTx.ArgosEnabled = mode > 0;
        c.RandomTx.ScdEnabled = mode == 2;
        c.PlatformIdGoes = Pick({"1234ABCE", "0BADCAFE", "3A5C1E22"});
        c.PlatformIdArgos = Pick({"12345", "A1B2C", "77"});

        TTimedTxParams& t = c.TimedTx;
        c.TimedEnabled = mode == 0 && Chance(4, 5);
        t.BitRate = static_cast<std::uint8_t>(Pick(3));
        // 1200 bps allows channels up to 133 only: a unit may still hold more.
        t.Channel = Pick({1, 266, 95, 133, 201, 150});
        t.WindowLength = Pick({5, 240, 30, 2, 250});
        t.Interval = Pick({"00:01:00:00", "00:00:15:00", "01:02:03:04", "00:23:59:59"});
        t.FirstTx = Pick({"00:00:00", "00:10:00", "23:59:59"});
        t.Interleaver = static_cast<std::uint8_t>(Pick(3));
        t.DataFormat = static_cast<std::uint8_t>(Pick(3));
        t.Preamble = static_cast<std::uint8_t>(Pick(2));
        t.DataSource = static_cast<std::uint8_t>(Pick(2));
        t.DataOrder = static_cast<std::uint8_t>(Pick(2));
        Flags(t.OpFlags);
        if (!c.TimedEnabled) {
            t.Channel = 0;
        }

        TRandomTxParams& r = c.RandomTx;
        c.RandomEnabled = Chance(4, 5);
        r.BitRate = static_cast<std::uint8_t>(Pick(3));
        r.Channel = Pick({1, 266, 101, 200, 250});
        r.Interval = Pick({5, 99, 20, 3, 120});
        r.Percent = Pick({5, 99, 40, 3});
        r.RepeatCount = Pick({0, 99, 2, 150});
        r.Interleaver = static_cast<std::uint8_t>(Pick(3));
        r.DataFormat = static_cast<std::uint8_t>(Pick(3));
        r.DataSource = static_cast<std::uint8_t>(Pick(2));
        r.DataOrder = static_cast<std::uint8_t>(Pick(2));
        Flags(r.OpFlags);
        r.ArgosChannel = Pick({"D17+S55", "A2", "D17"});
        r.ArgosInterval = Pick({35, 300, 100, 0, 20});
        r.ArgosRepeatCount = Pick({0, 99, 5});
        r.ArgosTxPower = Pick({0.0, 4.0, 2.5, 1.25});
        if (!c.RandomEnabled) {
            r.Channel = 0;
            if (mode > 0) {
                r.ArgosChannel.clear();
            }
        }

        TGeneralSettings& g = c.General;
        g.PowerUpEnable = Chance(1, 2);
        g.PlatformIdString = Text(Pick({0, 1, 7, 40}));
        g.PseudoBinaryHeader1 = Pick({'@', 'B', '\0'});
        g.PseudoBinaryHeader2 = Pick({'@', 'C', '\0'});
        g.SlashForNull = Chance(1, 2);
        g.LoggerMode = Chance(1, 2);
        g.TimeZoneOffset = Pick({-12, 12, 0, -14, 14});
        g.GpsTimeSync = Pick({0, 999, 4, 500});
        d.advancedInData = Chance(1, 2);
        if (d.advancedInData) {
            g.InvalidReplaceChar = Pick({'$', '#', '*'});
            g.TxPower100 = Pick({0.0, 99.9, 5.5, 12.25});
            g.TxPower300 = Pick({0.0, 99.9, 5.0});
            g.TxPower1200 = Pick({0.0, 8.0, 99.9});
            g.GpsTcxoCal = Pick({0, 99, 45, 120});
            g.GpsOcxoCal = Pick({0, 99, 12});
            g.GpsSyncTimeout = Pick({15, 30, 22, 10, 45});
            g.AdvancedKnown = kKnownAllAdvanced;
        }
        d.advancedAtLoad = Chance(1, 2);
        d.advancedAtSend = Chance(1, 2);

        // A defined row always has a label: an empty one is never written,
        // and a unit or a file without it gives the row its default label.
        for (int i = 0; i < kSDI12Rows; ++i) {
            if (c.SDI12[i].IsDefined()) {
                c.SDI12[i].Label = Text(1 + Pick(5));
            }
        }
        for (int i = 0; i < kInternRows; ++i) {
            if (c.Internal[i].IsDefined()) {
                c.Internal[i].Label = Text(1 + Pick(5));
            }
        }
        // Triggers belong to random data from the sensors; with RS-232 data
        // neither a unit nor a file holds any.
        if (c.RandomTx.DataSource != 1) { // 1: the sensors
            c.ClearRandomTriggers();
        }
        c.TippingBucket.RollOver = Pick({0, 65535, 5000});
        c.TippingBucket.Multiplier = Pick(kBucketMultiplierCount);
        // A unit may give an interval without days as "hh:mm:ss"; drawn last,
        // so that every draw before it stays what it was for a seed.
        if (t.Interval.starts_with("00:") && Chance(1, 2)) {
            t.Interval.erase(0, 3);
        }
        return d;
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Chance(int k, int n) { return Pick(n) < k; }
    template <typename T> T Pick(std::initializer_list<T> values) {
        return *(values.begin() + Pick(static_cast<int>(values.size())));
    }
    std::string Pick(std::initializer_list<const char*> values) {
        return *(values.begin() + Pick(static_cast<int>(values.size())));
    }
    // Full, a few rows, or none.
    int TableSize(int rows) {
        switch (Pick(3)) {
        case 0:
            return rows;
        case 1:
            return 1 + Pick(3);
        default:
            return 0;
        }
    }
    void Flags(OpFlagSet& flags) {
        const int bits = Pick(256);
        for (int i = 0; i < kOpFlagCount; ++i) {
            flags[i] = (bits >> i) & 1;
        }
    }
    std::string Text(int length) {
        static constexpr char kChars[] = "ABCXYZ019 -_";
        std::string s;
        for (int i = 0; i < length; ++i) {
            s += kChars[Pick(static_cast<int>(sizeof kChars) - 1)];
        }
        // A label or name never starts or ends with a space on the wire.
        if (!s.empty() && s.front() == ' ') {
            s.front() = 'Q';
        }
        if (!s.empty() && s.back() == ' ') {
            s.back() = 'Q';
        }
        return s;
    }

    std::mt19937 rng_;
};

} // namespace tavin::test
