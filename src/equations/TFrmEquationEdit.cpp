/*
 * A dialog for composing one equation line. It has a text field on top; in the middle an operator
 * block, a number pad and lists of SDI-12 sensors, internal sensors and math functions; along the
 * bottom back-space, Clear, OK and Cancel. Every button and list choice goes through Insert, which
 * hands the whole text and the remembered caret point_ to InsertToken and shows the text and caret
 * it returns; BackSpaceClick works the same way through BackSpace. point_ is the state they all
 * share. It is set by SetEquation, by each edit, and by the event filter after a mouse or key
 * release in the field. Call SetEquation, and SetSensorLists when labels are used, before showing
 * the dialog; read the result with Equation.
 */
#include "equations/TFrmEquationEdit.h"

#include "equations/EquationText.h"
#include "support/qt/Latin1.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavin {

namespace {

// One operator button: the text it inserts and the tooltip it shows.
struct Token {
    const char* token;
    const char* hint;
};

// The operators, in rows of the button block.
constexpr Token kOperators[] = {
    {"+", "Addition"},
    {"-", "Subtract"},
    {"*", "Multiply"},
    {"/", "Divide"},
    {"^", "Power"},
    {"%", "Modulo Arithmetic Operator"},
    {">", "Greater Than"},
    {"<", "Less Than"},
    {">=", "Greater Than or Equal"},
    {"<=", "Less Than or Equal"},
    {"=", "Assigment/Equals"},
    {"<>", "Not Equal"},
    {"?", "IF Statement"},
    {":", "True False Condition Seperator"},
    {"(", "Begin Quantity"},
    {")", "Close Quantity"},
    {";", "Seperate Equation"},
    {",", "Seperate Equation"},
    {"@", "Begin Format Specifier"},
    {"F", "Fixed Decimal Places "},
    {"G", "Maximum Decimal Places"},
};
// The 21 operators fill a 4-column grid by index: entry `at` goes to row at/4, column at%4. "="
// (index 10) sits at row 2, column 2, and "G" (index 20) is alone on row 5.
constexpr int kOperatorColumns = 4;

// The number pad, with its own sign keys.
constexpr const char* kNumberPad[] = {"7", "8", "9", "4", "5", "6", "1",
                                      "2", "3", "0", ".", "-", "+"};
// The 13 keys fill 3 columns the same way: "0" (index 9) lands at row 3, column 0, and "+" (index
// 12) sits alone on row 4.
constexpr int kPadColumns = 3;

// A list that shows up to 16 entries before it scrolls; the name and hint tell the lists apart.
QComboBox* SensorList(QWidget* parent, const char* name, const char* hint) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setToolTip(hint);
    box->setMaxVisibleItems(16);
    return box;
}

// Replaces all entries and selects the first. An empty list gets index -1, so it shows no entry.
void FillList(QComboBox* box, const std::vector<std::string>& entries) {
    box->clear();
    for (const std::string& e : entries) {
        box->addItem(Latin1(e));
    }
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

} // namespace

// mathFunctions shows or hides the functions list with its label. Without labels, the sensor lists
// are filled at once with numbered references for 'S' and 'I'. With labels, they stay empty until
// SetSensorLists.
TFrmEquationEdit::TFrmEquationEdit(bool mathFunctions, bool labels, QWidget* parent)
    : QDialog(parent) {
    setObjectName("TFrmEquationEdit");
    setWindowTitle("Equation Editor");
    auto* layout = new QVBoxLayout(this);

    edit_ = new QLineEdit(this);
    edit_->setObjectName("EdtEquation");
    edit_->setMinimumWidth(420);
    // The dialog watches the field's events so that point_ follows the caret (see eventFilter).
    edit_->installEventFilter(this);
    layout->addWidget(edit_);

    auto* middle = new QHBoxLayout;
    auto* operators = new QGroupBox("Operators", this);
    auto* opLayout = new QGridLayout(operators);
    int at = 0;
    for (const Token& t : kOperators) {
        // AddToken creates the button under the dialog; it is moved into the group box before the
        // grid takes it.
        QToolButton* b = AddToken(t.token, t.hint);
        b->setParent(operators);
        opLayout->addWidget(b, at / kOperatorColumns, at % kOperatorColumns);
        ++at;
    }
    middle->addWidget(operators);

    auto* numbers = new QGroupBox("Numbers", this);
    auto* padLayout = new QGridLayout(numbers);
    at = 0;
    for (const char* key : kNumberPad) {
        QToolButton* b = AddToken(key, "");
        b->setParent(numbers);
        padLayout->addWidget(b, at / kPadColumns, at % kPadColumns);
        ++at;
    }
    middle->addWidget(numbers);

    auto* sensors = new QGroupBox("Sensors", this);
    auto* sensorLayout = new QGridLayout(sensors);
    sdi12_ = SensorList(sensors, "cbSDI12Sens", "SDI-12 Sensors");
    internal_ = SensorList(sensors, "cbInternSens", "Internal Sensors");
    sensorLayout->addWidget(new QLabel("SDI-12", sensors), 0, 0);
    sensorLayout->addWidget(sdi12_, 0, 1);
    sensorLayout->addWidget(new QLabel("Internal", sensors), 1, 0);
    sensorLayout->addWidget(internal_, 1, 1);
    functions_ = SensorList(sensors, "cbMathFunctions", "Math Functions");
    FillList(functions_, EquationMathFunctions());
    auto* functionsLabel = new QLabel("Functions", sensors);
    sensorLayout->addWidget(functionsLabel, 2, 0);
    sensorLayout->addWidget(functions_, 2, 1);
    functions_->setVisible(mathFunctions);
    functionsLabel->setVisible(mathFunctions);
    // The empty row 3 takes the spare height, so the three lists stay together at the top.
    sensorLayout->setRowStretch(3, 1);
    middle->addWidget(sensors);
    layout->addLayout(middle);
    if (!labels) {
        SetSensorLists(NumberedSensorReferences('S'), NumberedSensorReferences('I'));
    }
    // Choosing an entry puts it in, even the one already shown.
    for (QComboBox* box : {sdi12_, internal_, functions_}) {
        // The lambda captures the list, so the inserted text is read from the list that fired.
        connect(box, &QComboBox::activated, this,
                [this, box](int index) { Insert(Latin1(box->itemText(index))); });
    }

    auto* bottom = new QHBoxLayout;
    auto* back = new QToolButton(this);
    back->setObjectName("SBtnBackSpace");
    back->setText("<-");
    back->setToolTip("Back Space");
    connect(back, &QToolButton::clicked, this, &TFrmEquationEdit::BackSpaceClick);
    auto* clear = new QPushButton("Clear", this);
    clear->setObjectName("BtnClear");
    // Clear and Cancel are not auto-default buttons, so Enter in the dialog does not trigger them.
    clear->setAutoDefault(false);
    connect(clear, &QPushButton::clicked, this, &TFrmEquationEdit::ClearClick);
    bottom->addWidget(back);
    bottom->addWidget(clear);
    bottom->addStretch(1);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("BtnOK");
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("BtnCancel");
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    layout->addLayout(bottom);
}

// The button keeps its token in the "token" property for TokenButton. tokens_ gathers the buttons
// in creation order: operators first, then the pad. "-" and "+" exist in both.
QToolButton* TFrmEquationEdit::AddToken(const QString& token, const QString& hint) {
    auto* b = new QToolButton(this);
    b->setText(token);
    b->setToolTip(hint);
    b->setProperty("token", token);
    b->setMinimumWidth(32);
    b->setFocusPolicy(Qt::NoFocus); // the caret stays where the user left it
    connect(b, &QToolButton::clicked, this, [this, token] { Insert(Latin1(token)); });
    tokens_.push_back(b);
    return b;
}

// Linear search, in which the first match wins: for "-" it returns the operator button, not the
// pad key. Returns nullptr for an unknown token.
QToolButton* TFrmEquationEdit::TokenButton(const QString& token) const {
    for (QToolButton* b : tokens_) {
        if (b->property("token").toString() == token) {
            return b;
        }
    }
    return nullptr;
}

// The caret goes to the end: "A+B" puts point_ at 3.
void TFrmEquationEdit::SetEquation(const std::string& text) {
    edit_->setText(Latin1(text));
    point_ = static_cast<int>(text.size());
    edit_->setCursorPosition(point_);
}

std::string TFrmEquationEdit::Equation() const {
    return Latin1(edit_->text());
}

void TFrmEquationEdit::SetSensorLists(const std::vector<std::string>& sdi12,
                                      const std::vector<std::string>& internal) {
    FillList(sdi12_, sdi12);
    FillList(internal_, internal);
}

// The edit is computed from point_, not from the field's live cursor; focus may have moved to a
// list or button when this runs.
void TFrmEquationEdit::Insert(const std::string& token) {
    const EquationEdit e = InsertToken(Equation(), point_, token);
    edit_->setText(Latin1(e.text));
    point_ = e.point;
    edit_->setCursorPosition(point_);
}

void TFrmEquationEdit::BackSpaceClick() {
    const EquationEdit e = BackSpace(Equation(), point_);
    edit_->setText(Latin1(e.text));
    point_ = e.point;
    edit_->setCursorPosition(point_);
}

// With the field empty, the next token goes in at position 0.
void TFrmEquationEdit::ClearClick() {
    edit_->clear();
    point_ = 0;
}

void TFrmEquationEdit::TakeCaret() {
    point_ = edit_->cursorPosition();
}

// A click or key press moves the caret, and point_ is copied from it on release, so the next token
// goes where the user left the caret. The event is always passed on, never consumed.
bool TFrmEquationEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ &&
        (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease)) {
        TakeCaret();
    }
    return QDialog::eventFilter(watched, event);
}

// Each time the dialog is shown, the sensor lists go back to their first entry, and the focus and
// caret return to point_.
void TFrmEquationEdit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    for (QComboBox* box : {sdi12_, internal_}) {
        if (box->count() > 0) {
            box->setCurrentIndex(0);
        }
    }
    edit_->setFocus();
    edit_->setCursorPosition(point_);
}

} // namespace tavin
