/*
 * Replaces a QTabWidget's tab bar with a grid of checkable tool buttons, one per page, in an
 * exclusive group and laid out kPerRow to a row. Buttons and tab widget are kept in step both
 * ways: a pressed button makes its page current, and the tab widget's currentChanged checks the
 * current page's button. Whether a page is shown or greyed is stored as a dynamic property on its
 * button ("pageShown", "captionGreyed"), which Relayout and the style sheet read. An accessibility
 * factory installed on the first AddPage presents each button to screen readers as a page tab.
 */
#include "app/PageButtons.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QGridLayout>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace tavin {

PageButtons::PageButtons(QTabWidget* pages, QWidget* parent)
    : QWidget(parent), pages_(pages), grid_(new QGridLayout(this)), group_(new QButtonGroup(this)) {
    setObjectName("MainPageButtons");
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(2);
    group_->setExclusive(true);
    // The bar is hidden, not removed: the tab widget still keeps the tab visibility and the
    // current index that the buttons read.
    pages_->tabBar()->hide();
    // The current page's button stands out; a greyed page's caption is grey.
    setStyleSheet("QToolButton { padding: 3px; }"
                  "QToolButton:checked { font-weight: bold; background: #c8dcf4;"
                  " border: 1px solid #5080c0; }"
                  "QToolButton[captionGreyed=\"true\"] { color: gray; }");
    // Page changes made from anywhere, not only from a button, re-check the matching button.
    connect(pages_, &QTabWidget::currentChanged, this, [this] { FollowCurrent(); });
}

namespace {

// A page button is a page tab to a screen reader: it is announced by its
// caption as a tab, selected when its page is on show, and pressing it turns
// the page (a toggle from an older tool does the same).
class PageTabAccessible : public QAccessibleWidget {
public:
    // The PageTab role replaces the tool button's default role, so tools announce a tab, not a
    // button.
    explicit PageTabAccessible(QToolButton* button)
        : QAccessibleWidget(button, QAccessible::PageTab) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            return Button()->text();
        }
        return QAccessibleWidget::text(t);
    }
    // Selected, not checked, carries the button's state, so a screen reader reports a selected tab
    // instead of a toggled switch.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = Button()->isChecked();
        s.checkable = false;
        s.checked = false;
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // Press and toggle both go through click(), taking the same toggled() path as a mouse press; a
    // disabled button ignores either.
    void doAction(const QString& name) override {
        if ((name == pressAction() || name == toggleAction()) && Button()->isEnabled()) {
            Button()->click();
        }
    }

private:
    QToolButton* Button() const { return static_cast<QToolButton*>(widget()); }
};

constexpr char kPageTabProperty[] = "tavinPageTab";

// Null for anything that is not a tool button marked with kPageTabProperty, so Qt builds its usual
// interface for every other object.
QAccessibleInterface* PageTabFactory(const QString& /*className*/, QObject* object) {
    auto* button = qobject_cast<QToolButton*>(object);
    if (button && button->property(kPageTabProperty).toBool()) {
        return new PageTabAccessible(button);
    }
    return nullptr;
}

} // namespace

void PageButtons::AddPage(QWidget* page, const QString& caption) {
    // A static local's initializer runs once per process, so the factory is installed on the first
    // AddPage of any PageButtons and never again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(PageTabFactory);
        return true;
    }();
    (void)factoryInstalled;
    auto* button = new QToolButton(this);
    button->setProperty(kPageTabProperty, true);
    button->setAccessibleName(caption);
    button->setObjectName("PageBtn" + page->objectName());
    button->setText(caption);
    button->setCheckable(true);
    button->setAutoRaise(false);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    group_->addButton(button);
    // Mouse, keyboard and an accessibility tool's toggle all end in toggled().
    connect(button, &QToolButton::toggled, this, [this, page](bool down) {
        // In the exclusive group, the button being released also emits toggled(false); only the
        // pressed one acts.
        if (!down) {
            return;
        }
        // A hidden page is not made current; FollowCurrent then re-checks the button of the page
        // still on show, and the exclusive group releases the pressed one.
        if (pages_->isTabVisible(pages_->indexOf(page))) {
            pages_->setCurrentWidget(page);
        }
        FollowCurrent();
    });
    buttons_.emplace_back(page, button);
    Relayout();
    FollowCurrent();
}

QToolButton* PageButtons::ButtonOf(QWidget* page) const {
    for (const auto& [p, b] : buttons_) {
        if (p == page) {
            return b;
        }
    }
    return nullptr;
}

void PageButtons::SetShown(QWidget* page, bool shown) {
    if (QToolButton* b = ButtonOf(page)) {
        // The first call for a button always goes through, since the property is not yet set; a
        // repeated call with the same value does not rebuild the grid.
        if (b->property("pageShown").isValid() && b->property("pageShown").toBool() == shown) {
            return;
        }
        b->setProperty("pageShown", shown);
        Relayout();
        FollowCurrent();
    }
}

void PageButtons::SetGreyed(QWidget* page, bool greyed) {
    if (QToolButton* b = ButtonOf(page)) {
        // A greyed page can still be looked at: the button stays usable.
        b->setProperty("captionGreyed", greyed);
        QPalette pal = b->palette();
        pal.setColor(
            QPalette::ButtonText,
            palette().color(greyed ? QPalette::Disabled : QPalette::Active, QPalette::ButtonText));
        b->setPalette(pal);
    }
}

// Every button is taken out and only the visible ones put back, filling cells in order with no
// gaps. With kPerRow of 4 and the third of six buttons hidden, the fourth lands at row 0 column 2
// and the sixth at row 1 column 0.
void PageButtons::Relayout() {
    for (const auto& [page, button] : buttons_) {
        grid_->removeWidget(button);
    }
    int shown = 0;
    for (const auto& [page, button] : buttons_) {
        const QVariant flag = button->property("pageShown");
        // A button whose page was never given a shown state counts as shown.
        const bool visible = !flag.isValid() || flag.toBool();
        button->setVisible(visible);
        if (visible) {
            grid_->addWidget(button, shown / kPerRow, shown % kPerRow);
            ++shown;
        }
    }
}

// Only checks, never unchecks: the exclusive group releases the previous button. A current widget
// with no button, or none at all, changes nothing.
void PageButtons::FollowCurrent() {
    QWidget* current = pages_->currentWidget();
    for (const auto& [page, button] : buttons_) {
        if (page == current) {
            button->setChecked(true);
        }
    }
}

} // namespace tavin
