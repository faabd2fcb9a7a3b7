/*
 * Maps TGlbIni fields to INI section and key pairs through one table, kKeys, of member pointers,
 * so reading and writing walk the same list in the same order. ReadKey looks each key up, falling
 * back to the older name for the address-characters key, and parses the value by its kind. A
 * missing or unparsable value leaves the field as the caller set it. The save functions first load
 * the existing file so that its other content survives, then set their keys and save, and they
 * stop only when the load reports Unreadable. The history preferences and the UTC correction are
 * read and written apart from the table.
 */
#include "files/Preferences.h"

#include "files/StationHistory.h"
#include "protocol/CommandLine.h"
#include "support/StringRoutines.h"

#include <cmath>

namespace tavin {
namespace {

// The kind picks which member pointer of KeyDef is used and how the text is parsed; Folder differs
// from Text only in replacing an empty result with the program folder.
enum class Kind { Text, Folder, Int, Bool, Real };

// Only the member pointer that matches kind is set; the others stay null, so reading or writing
// through the wrong one is never reached by the switches below.
struct KeyDef {
    const char* section;
    const char* key;
    Kind kind;
    std::string TGlbIni::*text = nullptr;
    std::int32_t TGlbIni::*integer = nullptr;
    bool TGlbIni::*flag = nullptr;
    double TGlbIni::*real = nullptr;
};

// Each helper puts its member pointer in its kind's slot by positional aggregate initialisation:
// Int passes nullptr for text and fills integer, and Real fills the fourth pointer, real.
constexpr KeyDef Text(const char* s, const char* k, std::string TGlbIni::*m) {
    return {s, k, Kind::Text, m};
}
constexpr KeyDef Folder(const char* s, const char* k, std::string TGlbIni::*m) {
    return {s, k, Kind::Folder, m};
}
constexpr KeyDef Int(const char* s, const char* k, std::int32_t TGlbIni::*m) {
    return {s, k, Kind::Int, nullptr, m};
}
constexpr KeyDef Bool(const char* s, const char* k, bool TGlbIni::*m) {
    return {s, k, Kind::Bool, nullptr, nullptr, m};
}
constexpr KeyDef Real(const char* s, const char* k, double TGlbIni::*m) {
    return {s, k, Kind::Real, nullptr, nullptr, nullptr, m};
}

using G = TGlbIni;
// Every key, in the order it is read and written.
const KeyDef kKeys[] = {
    Folder("FILES", "LogSavePath", &G::LogSavePath),
    Folder("FILES", "LogOpenPath", &G::LogOpenPath),
    Folder("FILES", "TemplatePath", &G::TemplatePath),
    Text("FILES", "LastTemplate", &G::LastTemplate),
    Folder("FILES", "ConfigPath", &G::ConfigPath),
    Text("FILES", "LastConfig", &G::LastConfig),
    Int("COMM", "ComNum", &G::ComNum),
    Int("COMM", "PromptGap", &G::PromptGap),
    Real("CONFIG", "TAVINVersion", &G::TAVINVersion),
    Bool("CONFIG", "WorkOffline", &G::WorkOffline),
    Bool("CONFIG", "ShowStartUpScreen", &G::ShowStartUpScreen),
    Bool("CONFIG", "DownloadSave", &G::DownloadSave),
    Bool("CONFIG", "Protect", &G::Protect),
    Bool("CONFIG", "ShowFeedback", &G::ShowFeedback),
    Bool("CONFIG", "SaveLogAsHex", &G::SaveLogAsHex),
    Bool("CONFIG", "SaveLogToFile", &G::SaveLogToFile),
    Bool("CONFIG", "PasswordPrompt", &G::PasswordPrompt),
    Bool("CONFIG", "ShowEnableLogger", &G::ShowEnableLogger),
    Bool("CONFIG", "SoundOnError", &G::SoundOnError),
    Bool("CONFIG", "ARGOS_SCD", &G::ARGOS_SCD),
    Bool("CONFIG", "SCD", &G::SCD),
    Bool("TEMPLATE", "ModifyOnDownload", &G::ModifyOnDownload),
    Bool("TXSETUP", "TxSetupTabVisible", &G::TxSetupTabVisible),
    Bool("TXSETUP", "AllowIntervalDays", &G::AllowIntervalDays),
    Bool("PREFS", "TdfTabVisible", &G::TdfTabVisible),
    Bool("PREFS", "RdfTabVisible", &G::RdfTabVisible),
    Bool("PREFS", "CalOptionVisible", &G::CalOptionVisible),
    Bool("SENSOR", "SDI12Visible", &G::SDI12Visible),
    Bool("SENSOR", kAllowCharsKey, &G::SDI12AllowChars),
    Bool("SENSOR", "InternalTabVisible", &G::InternalTabVisible),
    Bool("QUILLFEN", "DebugMemo", &G::DebugMemo),
    Int("UTC", "Correction", &G::Correction),
    Bool("OFFLINE", "DefaultExtended", &G::DefaultExtended),
    Bool("OFFLINE", "DefaultLogTrigger", &G::DefaultLogTrigger),
    Bool("OFFLINE", "LabelsInEquations", &G::LabelsInEquations),
    Bool("OFFLINE", "VectorAverage", &G::VectorAverage),
};

// Matches by member pointer rather than by key name, so the test holds whatever name the table
// gives the key.
bool IsAllowChars(const KeyDef& k) {
    return k.flag == &G::SDI12AllowChars;
}

// The old name is tried only when the current one is absent, so a file holding both takes the
// value under kAllowCharsKey.
std::optional<std::string> Lookup(const IniFile& doc, const KeyDef& k) {
    auto v = doc.Get(k.section, k.key);
    if (!v && IsAllowChars(k)) {
        v = doc.Get(k.section, kAllowCharsOldKey);
    }
    return v;
}

// A value that fails to parse keeps the field's current value: with ComNum = 3 and "ComNum=abc" in
// the file, TextToInt32 fails and ComNum stays 3.
void ReadKey(const IniFile& doc, const KeyDef& k, const std::string& programFolder, TGlbIni& ini) {
    const auto v = Lookup(doc, k);
    std::int32_t n = 0;
    double d = 0;
    switch (k.kind) {
    case Kind::Text:
    case Kind::Folder:
        if (v) {
            ini.*k.text = *v;
        }
        // Runs whether or not the key was found, so an absent folder key whose default is empty
        // also becomes programFolder.
        if (k.kind == Kind::Folder && (ini.*k.text).empty()) {
            ini.*k.text = programFolder;
        }
        break;
    case Kind::Int:
        if (v && TextToInt32(*v, n)) {
            ini.*k.integer = n;
        }
        break;
    case Kind::Bool:
        // Any integer is accepted: "0" gives false, and "1", "2" or "-1" give true; text that is
        // not an integer leaves the flag unchanged.
        if (v && TextToInt32(*v, n)) {
            ini.*k.flag = n != 0;
        }
        break;
    case Kind::Real:
        // A value that parses but is not finite is rejected, so TAVINVersion keeps its previous
        // value.
        if (v && TextToReal(*v, d) && std::isfinite(d)) {
            ini.*k.real = d;
        }
        break;
    }
}

constexpr char kHistorySection[] = "HISTORY";

} // namespace

// Only '/' separates folders: "prog.ini" gives ".", "/prog.ini" gives "/", "/opt/tavin/prog" gives
// "/opt/tavin".
std::string FolderOfFile(const std::string& file) {
    const auto slash = file.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : file.substr(0, slash);
}

// A dot counts as an extension only after the last slash and not as the name's first character:
// "/opt/a.b/prog" gives "/opt/a.b/prog.ini", and "/opt/.hidden" gives "/opt/.hidden.ini".
std::string PreferencesPathFor(const std::string& programFile) {
    const auto slash = programFile.rfind('/');
    const auto dot = programFile.rfind('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (hasExtension ? programFile.substr(0, dot) : programFile) + ".ini";
}

std::string UtilityPreferencesBeside(const std::string& programFile) {
    return FolderOfFile(programFile) + "/tavin-utility.ini";
}

void ReadGlbIni(const IniFile& doc, const std::string& programFolder, TGlbIni& ini) {
    for (const KeyDef& k : kKeys) {
        ReadKey(doc, k, programFolder, ini);
    }
    // These names are applied after the loop, so both an absent key and an empty value end up with
    // them.
    if (ini.LastTemplate.empty()) {
        ini.LastTemplate = "Template";
    }
    if (ini.LastConfig.empty()) {
        ini.LastConfig = "ConfigFile";
    }
}

void WriteGlbIni(IniFile& doc, const TGlbIni& ini) {
    for (const KeyDef& k : kKeys) {
        switch (k.kind) {
        case Kind::Text:
        case Kind::Folder:
            doc.Set(k.section, k.key, ini.*k.text);
            break;
        case Kind::Int:
            // The prompt gap is for the odd unit that needs it: a file
            // without it means none, so it is written only when set.
            if (k.integer == &G::PromptGap && ini.PromptGap == 0) {
                break;
            }
            doc.Set(k.section, k.key, FormatInt(ini.*k.integer));
            break;
        case Kind::Bool:
            // The debug memo is a developer's switch: it is written when on,
            // and an "on" in the file is never overwritten.
            if (k.flag == &G::DebugMemo && !ini.DebugMemo) {
                break;
            }
            doc.Set(k.section, k.key, ini.*k.flag ? "1" : "0");
            if (IsAllowChars(k)) {
                doc.Remove(k.section, kAllowCharsOldKey); // one name from now on
            }
            break;
        case Kind::Real:
            doc.Set(k.section, k.key, FormatReal(ini.*k.real));
            break;
        }
    }
}

IniFile::LoadResult LoadGlbIni(const std::string& path, const std::string& programFolder,
                               TGlbIni& ini, std::string* error) {
    IniFile doc;
    const auto result = doc.Load(path, error);
    // Runs even when the load failed, so an empty document still puts every field through the
    // folder replacements; the load result is passed back unchanged.
    ReadGlbIni(doc, programFolder, ini);
    return result;
}

bool SaveGlbIni(const std::string& path, const TGlbIni& ini, std::string* error) {
    IniFile doc;
    // Any other load result goes ahead and writes into whatever the document holds.
    if (doc.Load(path, error) == IniFile::LoadResult::Unreadable) {
        return false;
    }
    WriteGlbIni(doc, ini);
    return doc.Save(path, error);
}

HistoryPrefs ReadHistoryPrefs(const IniFile& doc) {
    HistoryPrefs prefs;
    std::int32_t n = 0;
    // Keep starts true from HistoryPrefs, so an absent or unparsable "KeepHistory" keeps the
    // history.
    if (const auto keep = doc.Get(kHistorySection, "KeepHistory"); keep && TextToInt32(*keep, n)) {
        prefs.Keep = n != 0;
    }
    prefs.Folder = doc.Get(kHistorySection, "HistoryFolder").value_or(std::string());
    return prefs;
}

void WriteHistoryPrefs(IniFile& doc, const HistoryPrefs& prefs) {
    doc.Set(kHistorySection, "KeepHistory", prefs.Keep ? "1" : "0");
    doc.Set(kHistorySection, "HistoryFolder", prefs.Folder);
}

std::string HistoryFolder(const HistoryPrefs& prefs) {
    return prefs.Folder.empty() ? DefaultHistoryFolder() : prefs.Folder;
}

// The same load-then-set as SaveGlbIni, but only [UTC] "Correction" is set, so every other key
// keeps its value from the file.
bool SaveUTCCorrection(const std::string& path, int correction, std::string* error) {
    IniFile doc;
    if (doc.Load(path, error) == IniFile::LoadResult::Unreadable) {
        return false;
    }
    doc.Set("UTC", "Correction", FormatInt(correction));
    return doc.Save(path, error);
}

} // namespace tavin
