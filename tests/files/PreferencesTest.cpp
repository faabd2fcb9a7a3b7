/*
 * Tests the preferences file layer: where the file lies beside the program, the defaults used when
 * it is missing, how each value is parsed and when a bad one falls back to its default, and how
 * saving edits an existing file. Most cases read text built in memory through the Read helper. The
 * file cases use a TempFolder with the LoadGlbIni and SaveGlbIni pair, whose load result is
 * Missing, Loaded or Unreadable. WriteGlbIni edits an IniFile in place, so the tests check both
 * what it adds and what it leaves untouched, down to the bytes of the user's own lines.
 */
#include "files/Preferences.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

using namespace tavin;
using namespace std::string_literals;
using tavin::testing::TempFolder;

namespace {

// Parses the text as an INI document and fills a fresh TGlbIni from it. The folder is the program
// folder that path values fall back to when they are empty, so an empty logsavepath reads back as
// /prog.
TGlbIni Read(const std::string& text, const std::string& folder = "/prog") {
    TGlbIni ini;
    ReadGlbIni(IniFile::FromText(text), folder, ini);
    return ini;
}

} // namespace

// The preferences file is the program path with its extension replaced by .ini, or with .ini added
// when it has none. The dot in the folder name v1.2 is not taken as an extension.
// UtilityPreferencesBeside always names tavin-utility.ini in the given program's folder, and uses
// . when the name has no folder.
TEST(Preferences, PathBesideTheProgram) {
    EXPECT_EQ(PreferencesPathFor("/opt/tavin/tavin-utility"), "/opt/tavin/tavin-utility.ini");
    EXPECT_EQ(PreferencesPathFor("C:/TAVIN/Utility.exe"), "C:/TAVIN/Utility.ini");
    EXPECT_EQ(PreferencesPathFor("/opt/v1.2/tool"), "/opt/v1.2/tool.ini");
    EXPECT_EQ(UtilityPreferencesBeside("/opt/tavin/tavin-cli"), "/opt/tavin/tavin-utility.ini");
    EXPECT_EQ(UtilityPreferencesBeside("tavin-cli"), "./tavin-utility.ini");
    EXPECT_EQ(FolderOfFile("/opt/tavin/tavin-utility"), "/opt/tavin");
}

// A missing file reports Missing but still leaves the TGlbIni filled with the defaults, with every
// path set to the program folder. The first save therefore writes every key.
TEST(Preferences, FirstStartUsesDefaultsAndWritesACompleteFile) {
    TempFolder dir;
    const std::string path = dir.File("tavin-utility.ini");
    TGlbIni ini;
    EXPECT_EQ(LoadGlbIni(path, dir.Path(), ini), IniFile::LoadResult::Missing);
    TGlbIni want = DefaultGlbIni(dir.Path());
    EXPECT_EQ(ini.ConfigPath, dir.Path());
    EXPECT_EQ(ini.LogSavePath, dir.Path());
    EXPECT_EQ(ini.TAVINVersion, 1.11);
    EXPECT_EQ(ini.Correction, -13);
    ASSERT_TRUE(SaveGlbIni(path, ini));
    const std::string p = dir.Path();
    // Saving where no file exists writes every section and key in this fixed order with LF line
    // ends. DebugMemo and PromptGap are left out while they are off or zero.
    EXPECT_EQ(TempFolder::Read(path), "[FILES]\n"
                                      "LogSavePath=" +
                                          p +
                                          "\n"
                                          "LogOpenPath=" +
                                          p +
                                          "\n"
                                          "TemplatePath=" +
                                          p +
                                          "\n"
                                          "LastTemplate=Template\n"
                                          "ConfigPath=" +
                                          p +
                                          "\n"
                                          "LastConfig=ConfigFile\n"
                                          "[COMM]\nComNum=0\n"
                                          "[CONFIG]\nTAVINVersion=1.11\nWorkOffline=0\n"
                                          "ShowStartUpScreen=1\nDownloadSave=1\nProtect=1\n"
                                          "ShowFeedback=1\nSaveLogAsHex=0\nSaveLogToFile=1\n"
                                          "PasswordPrompt=0\nShowEnableLogger=0\nSoundOnError=1\n"
                                          "ARGOS_SCD=0\nSCD=0\n"
                                          "[TEMPLATE]\nModifyOnDownload=1\n"
                                          "[TXSETUP]\nTxSetupTabVisible=1\nAllowIntervalDays=0\n"
                                          "[PREFS]\nTdfTabVisible=1\nRdfTabVisible=1\n"
                                          "CalOptionVisible=0\n"
                                          "[SENSOR]\nSDI12Visible=1\nSDI12AllowChars=0\n"
                                          "InternalTabVisible=1\n"
                                          "[UTC]\nCorrection=-13\n"
                                          "[OFFLINE]\nDefaultExtended=0\nDefaultLogTrigger=0\n"
                                          "LabelsInEquations=0\nVectorAverage=0\n");
    // The file just written must now load as Loaded rather than Missing, and its paths must match
    // the defaults.
    TGlbIni back;
    EXPECT_EQ(LoadGlbIni(path, dir.Path(), back), IniFile::LoadResult::Loaded);
    EXPECT_EQ(back.ConfigPath, want.ConfigPath);
}

// Section and key names match in any case. An empty path falls back to the program folder and an
// empty name to its default. Flags are integers, where any non-zero value is true. A value that
// does not convert, such as yes, abc or an empty one, leaves the default in place.
TEST(Preferences, ValuesAreReadWithTheirRules) {
    const TGlbIni ini = Read("[files]\nlogsavepath=\nLastTemplate=\nLastConfig=Site7\n"
                             "ConfigPath=/data/cfg\n"
                             "[Comm]\nComNum=3\n"
                             "[CONFIG]\nTAVINVersion=1.305\nWorkOffline=5\nShowStartUpScreen=0\n"
                             "DownloadSave=yes\nProtect=-1\nShowFeedback=\n"
                             "[UTC]\nCorrection=abc\n");
    EXPECT_EQ(ini.LogSavePath, "/prog");
    EXPECT_EQ(ini.LastTemplate, "Template");
    EXPECT_EQ(ini.LastConfig, "Site7");
    EXPECT_EQ(ini.ConfigPath, "/data/cfg");
    EXPECT_EQ(ini.ComNum, 3);
    EXPECT_EQ(ini.TAVINVersion, 1.305);
    EXPECT_TRUE(ini.WorkOffline); // any non-zero integer is yes
    EXPECT_FALSE(ini.ShowStartUpScreen);
    EXPECT_TRUE(ini.DownloadSave); // "yes" does not convert: the default
    EXPECT_TRUE(ini.Protect);
    EXPECT_TRUE(ini.ShowFeedback);
    EXPECT_EQ(ini.Correction, -13);

    // TAVINVersion must be a finite number. Plain text, a second dot, NaN, infinity, a value that
    // overflows a double and an empty value all keep 1.11.
    for (const char* bad : {"x", "1.2.3", "nan", "inf", "1e999", ""}) {
        EXPECT_EQ(Read(std::string("[CONFIG]\nTAVINVersion=") + bad).TAVINVersion, 1.11) << bad;
    }
}

// SdiAllowChars is read as a second spelling of SDI12AllowChars. When both appear, as here with
// SDI12AllowChars first, the SDI12AllowChars value is the one read. Writing stores the value under
// SDI12AllowChars and leaves no SdiAllowChars key behind.
TEST(Preferences, AddressCharactersReadUnderBothNamesWrittenUnderOne) {
    EXPECT_TRUE(Read("[SENSOR]\nSdiAllowChars=1\n").SDI12AllowChars);
    EXPECT_TRUE(Read("[SENSOR]\nSDI12AllowChars=1\n").SDI12AllowChars);
    EXPECT_FALSE(Read("[SENSOR]\nSDI12AllowChars=0\nSdiAllowChars=1\n").SDI12AllowChars);

    IniFile doc = IniFile::FromText("[SENSOR]\nSdiAllowChars=1\n");
    TGlbIni ini;
    ReadGlbIni(doc, "/p", ini);
    WriteGlbIni(doc, ini);
    const std::string text = doc.ToText();
    EXPECT_NE(text.find("SDI12AllowChars=1"), std::string::npos);
    EXPECT_EQ(text.find("SdiAllowChars"), std::string::npos);
}

// DebugMemo under [QUILLFEN] is written only while it is on. Once the key is there, turning the
// flag off neither removes it nor sets it back to 0, so it still reads 1.
TEST(Preferences, DebugMemoIsWrittenOnlyWhenOn) {
    TGlbIni ini = DefaultGlbIni("/p");
    IniFile doc;
    WriteGlbIni(doc, ini);
    EXPECT_EQ(doc.Get("QUILLFEN", "DebugMemo"), std::nullopt);
    ini.DebugMemo = true;
    WriteGlbIni(doc, ini);
    EXPECT_EQ(doc.Get("QUILLFEN", "DebugMemo"), "1");
    ini.DebugMemo = false;
    WriteGlbIni(doc, ini);
    EXPECT_EQ(doc.Get("QUILLFEN", "DebugMemo"), "1");
}

// The prompt gap is for the odd unit that needs one: a file without it
// means none, and none is not written into the file.
TEST(Preferences, PromptGapIsReadAndWrittenOnlyWhenSet) {
    // PromptGap defaults to zero, and zero leaves no key. A non-zero gap is written under [COMM]
    // as its decimal text, and the key is read in any case, like the others.
    TGlbIni ini = DefaultGlbIni("/p");
    EXPECT_EQ(ini.PromptGap, 0);
    IniFile doc;
    WriteGlbIni(doc, ini);
    EXPECT_EQ(doc.Get("COMM", "PromptGap"), std::nullopt);
    ini.PromptGap = 45;
    WriteGlbIni(doc, ini);
    EXPECT_EQ(doc.Get("COMM", "PromptGap"), "45");
    TGlbIni back = DefaultGlbIni("/p");
    ReadGlbIni(IniFile::FromText("[comm]\npromptgap=30\n"), "/p", back);
    EXPECT_EQ(back.PromptGap, 30);
}

// Saving edits the existing file in place. The hand-written comment, the lowercase section and key
// names, the spaces around = and the CRLF line ends all survive, and so do keys and sections the
// program does not know. A second save of the values read back must give the same bytes.
TEST(Preferences, RoundTripIsByteStableAndKeepsTheUsersLines) {
    TempFolder dir;
    const std::string path = dir.File("tavin-utility.ini");
    TempFolder::Write(path, "; edited by hand\r\n"
                            "[config]\r\n"
                            "tavinversion = 1.3\r\n"
                            "FutureOption=42\r\n"
                            "\r\n"
                            "[Site]\r\n"
                            "Name=North Creek\r\n");
    TGlbIni ini;
    ASSERT_EQ(LoadGlbIni(path, dir.Path(), ini), IniFile::LoadResult::Loaded);
    EXPECT_EQ(ini.TAVINVersion, 1.3);
    ini.TAVINVersion = 1.15;
    ini.ComNum = 4;
    // A comma and quotes in a name, and a space in a path, must read back exactly as set.
    ini.LastConfig = "Station, \"A\"";
    ini.ConfigPath = "/home/tech/my configs";
    ini.Correction = 7;
    ini.SDI12AllowChars = true;
    ini.DebugMemo = true;
    ASSERT_TRUE(SaveGlbIni(path, ini));
    const std::string first = TempFolder::Read(path);
    // rfind from position 0 checks that the file starts with this text, so the new version
    // replaced the value in the user's own line, spacing and all.
    EXPECT_EQ(first.rfind("; edited by hand\r\n[config]\r\ntavinversion = 1.15\r\n", 0), 0u)
        << first;
    EXPECT_NE(first.find("FutureOption=42\r\n"), std::string::npos);
    EXPECT_NE(first.find("[Site]\r\nName=North Creek\r\n"), std::string::npos);
    // The first LF follows a CR, so the file keeps its CRLF style.
    EXPECT_EQ(first.find('\n', 0), first.find("\r\n", 0) + 1);

    TGlbIni back;
    ASSERT_EQ(LoadGlbIni(path, dir.Path(), back), IniFile::LoadResult::Loaded);
    EXPECT_EQ(back.TAVINVersion, 1.15);
    EXPECT_EQ(back.ComNum, 4);
    EXPECT_EQ(back.LastConfig, "Station, \"A\"");
    EXPECT_EQ(back.ConfigPath, "/home/tech/my configs");
    EXPECT_EQ(back.Correction, 7);
    EXPECT_TRUE(back.SDI12AllowChars);
    EXPECT_TRUE(back.DebugMemo);
    ASSERT_TRUE(SaveGlbIni(path, back));
    EXPECT_EQ(TempFolder::Read(path), first);
}

// SaveUTCCorrection rewrites only the Correction value. Every other byte, including the following
// [X] section, stays as it was.
TEST(Preferences, UTCCorrectionIsWrittenAlone) {
    TempFolder dir;
    const std::string path = dir.File("p.ini");
    TempFolder::Write(path, "[UTC]\nCorrection=-13\n[X]\ny=1\n");
    ASSERT_TRUE(SaveUTCCorrection(path, -20));
    EXPECT_EQ(TempFolder::Read(path), "[UTC]\nCorrection=-20\n[X]\ny=1\n");
}

// A directory at the preferences path loads as Unreadable and still leaves the defaults in ini. A
// save to that path then fails and fills in the error text rather than replacing what is there.
TEST(Preferences, AnUnreadableFileIsNotOverwritten) {
    TempFolder dir;
    std::filesystem::create_directory(dir.File("p.ini")); // cannot be read as a file
    TGlbIni ini;
    EXPECT_EQ(LoadGlbIni(dir.File("p.ini"), "/p", ini), IniFile::LoadResult::Unreadable);
    EXPECT_EQ(ini.ConfigPath, "/p");
    std::string error;
    EXPECT_FALSE(SaveGlbIni(dir.File("p.ini"), ini, &error));
    EXPECT_FALSE(error.empty());
}

// Each of these texts must parse without crashing: embedded NULs and stray bytes, 200000 brackets
// followed by 200000 equals signs, a 100000-digit version, and a ComNum too large for an int. Each
// must leave ComNum at 0 and a positive version.
TEST(Preferences, HostileFilesReadWithoutHarm) {
    for (const std::string& text : {
             "\0\xff\xfe[CONFIG\0]\nTAVINVersion=\0"s,
             std::string(200000, '[') + "\n" + std::string(200000, '='),
             std::string("[CONFIG]\nTAVINVersion=") + std::string(100000, '9'),
             std::string("[CONFIG]\nComNum=99999999999\n"),
         }) {
        const TGlbIni ini = Read(text);
        EXPECT_EQ(ini.ComNum, 0);
        EXPECT_GT(ini.TAVINVersion, 0);
    }
}
