#pragma once
// The pages of the main window's page control. Code names a page by its
// `MainPage`; its objectName is what check reports, the station history and
// the tests use, so the two are tied here once.

#include <array>
#include <optional>
#include <string_view>

namespace tavin {

enum class MainPage {
    ConfigOptions,
    GeneralSetup,
    TxSetup,
    Equations,
    SDI12,
    InternalSensors,
    MinMaxAvg,
    TimedDataFormat,
    RandomDataFormat,
    RandomTrigger,
    ARGOSDataPack,
};

struct MainPageName {
    MainPage page;
    const char* name; // the page's objectName
};

// In page order.
inline constexpr std::array<MainPageName, 11> kMainPages = {{
    {MainPage::ConfigOptions, "TabConfigOptions"},
    {MainPage::GeneralSetup, "TabGeneralTxConfiguration"},
    {MainPage::TxSetup, "TabTxSetup"},
    {MainPage::Equations, "TabEquations"},
    {MainPage::SDI12, "TabSDI12"},
    {MainPage::InternalSensors, "TabInternalSensors"},
    {MainPage::MinMaxAvg, "TabMinMaxAvg"},
    {MainPage::TimedDataFormat, "TabTimedDataFormat"},
    {MainPage::RandomDataFormat, "TabRandomDataFormat"},
    {MainPage::RandomTrigger, "TabRandomTrigger"},
    {MainPage::ARGOSDataPack, "TabARGOSDataPack"},
}};

constexpr const char* PageName(MainPage page) {
    return kMainPages[static_cast<std::size_t>(page)].name;
}

// The page of an objectName; none for a name that is not a main page.
inline std::optional<MainPage> PageFromName(std::string_view name) {
    for (const MainPageName& p : kMainPages) {
        if (name == p.name) {
            return p.page;
        }
    }
    return std::nullopt;
}

// The two setting pages are enabled as a whole; the others are table pages,
// whose grids turn into read-only lists instead.
constexpr bool IsSettingPage(MainPage page) {
    return page == MainPage::GeneralSetup || page == MainPage::TxSetup;
}

constexpr bool IsTablePage(MainPage page) {
    return page != MainPage::ConfigOptions && !IsSettingPage(page);
}

} // namespace tavin
