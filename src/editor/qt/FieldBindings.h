#pragma once
// A setting page's binding table: each row ties one field of the page (a
// widget, named by its objectName) to one value of a model through an
// accessor, and a spin field to the limits the rules give it. The page copies
// through the table both ways — showing the model in the fields, storing the
// fields into the model — so that each field is named once.
//
// Showing never rounds or clamps what it shows (LimitSpin), and a text field
// shows its text as it is, so a value read from the unit or a file goes back
// as it came unless the user changes it. A model with a Blank member (a
// working copy of a switched-off transmission) is shown as empty fields.

#include "editor/FieldLimits.h"
#include "editor/qt/ChoiceGroup.h"
#include "editor/qt/LimitSpin.h"
#include "protocol/XmtrConfig.h"
#include "support/qt/Latin1.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace tavin {

// How a text field takes a text that it already holds.
enum class SameText {
    Set,       // set again (the cursor goes to the end)
    LeaveAlone // left as it is, so that a refresh does not move the cursor of someone typing
};

template <typename Model> class FieldBindings {
public:
    // A reference to the value a field shows: a data member pointer of the
    // model or a function of it.
    template <typename T> using Access = std::function<T&(Model&)>;

    explicit FieldBindings(SameText sameText = SameText::Set) : sameText_(sameText) {}

    // The rows, in the order the fields are shown. known: the bits the
    // field's change sets through the mark of WriteThrough (an advanced
    // value the user typed).
    void Spin(LimitSpin* spin, Access<int> of, IntLimits limits, std::uint8_t known = 0) {
        spin->SetLimits(limits.Min, limits.Max);
        AddSpin(spin, std::move(of), known);
    }
    void Spin(LimitRealSpin* spin, Access<double> of, RealLimits limits, std::uint8_t known = 0) {
        spin->SetLimits(limits.Min, limits.Max);
        AddSpin(spin, std::move(of), known);
    }
    void Text(QLineEdit* edit, Access<std::string> of, std::uint8_t known = 0) {
        Row row(edit, Kind::Text, known);
        row.Show = [same = sameText_, edit, of](Model& m) {
            ShowText(edit, Latin1(of(m)), BlankOf(m), same);
        };
        row.Store = [edit, of](Model& m) { of(m) = Latin1(edit->text()); };
        rows_.push_back(std::move(row));
    }
    // A one-character text; an empty field is '\0'.
    void Char(QLineEdit* edit, Access<char> of, std::uint8_t known = 0) {
        Row row(edit, Kind::Text, known);
        row.Show = [same = sameText_, edit, of](Model& m) {
            const char c = of(m);
            ShowText(edit, c == '\0' ? QString() : QString(QLatin1Char(c)), BlankOf(m), same);
        };
        row.Store = [edit, of](Model& m) {
            const QString text = edit->text();
            of(m) = text.isEmpty() ? '\0' : text.at(0).toLatin1();
        };
        rows_.push_back(std::move(row));
    }
    void Check(QCheckBox* box, Access<bool> of) {
        Row row(box, Kind::Check);
        row.Show = [box, of](Model& m) { box->setChecked(of(m)); };
        row.Store = [box, of](Model& m) { of(m) = box->isChecked(); };
        rows_.push_back(std::move(row));
    }
    void Choice(ChoiceGroup* choice, Access<int> of) {
        Row row(choice, Kind::Choice);
        row.Show = [choice, of](Model& m) { choice->Select(of(m)); };
        row.Store = [choice, of](Model& m) { of(m) = choice->Selected(); };
        rows_.push_back(std::move(row));
    }
    // Operation flags: item i of the list is flag i.
    void Flags(QListWidget* list, Access<OpFlagSet> of) {
        Row row(list, Kind::Flags);
        row.Show = [list, of](Model& m) {
            const OpFlagSet& flags = of(m);
            for (int i = 0; i < kOpFlagCount && i < list->count(); ++i) {
                list->item(i)->setCheckState(flags[i] ? Qt::Checked : Qt::Unchecked);
            }
        };
        row.Store = [list, of](Model& m) {
            OpFlagSet& flags = of(m);
            for (int i = 0; i < kOpFlagCount && i < list->count(); ++i) {
                flags[i] = list->item(i)->checkState() == Qt::Checked;
            }
        };
        rows_.push_back(std::move(row));
    }

    // Shows the model in the fields, row by row.
    void Show(const Model& model) const {
        // The accessors reach the value both ways; showing only reads it.
        Model& m = const_cast<Model&>(model);
        for (const Row& row : rows_) {
            row.Show(m);
        }
    }
    // Stores every field into the model.
    void Store(Model& model) const {
        for (const Row& row : rows_) {
            row.Store(model);
        }
    }
    // What the fields hold, as a fresh model.
    Model Read() const {
        Model m{};
        Store(m);
        return m;
    }

    // Each change of a field goes into the model at once. A spin field's
    // change while the page shows the model (showing) is not written back,
    // so that a value shown as it is stays the model's; texts and ticks write
    // what they show. mark(model, known) records a typed advanced value: a
    // spin's change, or a text's edit by the user.
    void WriteThrough(QObject* context, Model& model, std::function<bool()> showing,
                      std::function<void(Model&, std::uint8_t)> mark) {
        for (const Row& row : rows_) {
            auto store = row.Store;
            const std::uint8_t known = row.Known;
            switch (row.Type) {
            case Kind::IntSpin:
                QObject::connect(static_cast<LimitSpin*>(row.Widget),
                                 qOverload<int>(&QSpinBox::valueChanged), context,
                                 [&model, store, known, showing, mark] {
                                     if (!showing()) {
                                         store(model);
                                         mark(model, known);
                                     }
                                 });
                break;
            case Kind::RealSpin:
                QObject::connect(static_cast<LimitRealSpin*>(row.Widget),
                                 qOverload<double>(&QDoubleSpinBox::valueChanged), context,
                                 [&model, store, known, showing, mark] {
                                     if (!showing()) {
                                         store(model);
                                         mark(model, known);
                                     }
                                 });
                break;
            case Kind::Text: {
                auto* edit = static_cast<QLineEdit*>(row.Widget);
                QObject::connect(edit, &QLineEdit::textChanged, context,
                                 [&model, store] { store(model); });
                if (known) {
                    QObject::connect(edit, &QLineEdit::textEdited, context,
                                     [&model, known, mark] { mark(model, known); });
                }
                break;
            }
            case Kind::Check:
                QObject::connect(static_cast<QCheckBox*>(row.Widget), &QCheckBox::toggled, context,
                                 [&model, store] { store(model); });
                break;
            case Kind::Choice:
                QObject::connect(static_cast<ChoiceGroup*>(row.Widget), &ChoiceGroup::chosen,
                                 context, [&model, store] { store(model); });
                break;
            case Kind::Flags:
                QObject::connect(static_cast<QListWidget*>(row.Widget), &QListWidget::itemChanged,
                                 context, [&model, store] { store(model); });
                break;
            }
        }
    }

    // Calls changed after any field of the table changes, whether the user
    // or the program changed it: a page whose working copy is not the model
    // itself writes the copy through from there.
    void OnChange(QObject* context, std::function<void()> changed) const {
        for (const Row& row : rows_) {
            switch (row.Type) {
            case Kind::IntSpin:
                QObject::connect(static_cast<LimitSpin*>(row.Widget),
                                 qOverload<int>(&QSpinBox::valueChanged), context, changed);
                break;
            case Kind::RealSpin:
                QObject::connect(static_cast<LimitRealSpin*>(row.Widget),
                                 qOverload<double>(&QDoubleSpinBox::valueChanged), context,
                                 changed);
                break;
            case Kind::Text:
                QObject::connect(static_cast<QLineEdit*>(row.Widget), &QLineEdit::textChanged,
                                 context, changed);
                break;
            case Kind::Check:
                QObject::connect(static_cast<QCheckBox*>(row.Widget), &QCheckBox::toggled, context,
                                 changed);
                break;
            case Kind::Choice:
                QObject::connect(static_cast<ChoiceGroup*>(row.Widget), &ChoiceGroup::chosen,
                                 context, changed);
                break;
            case Kind::Flags:
                QObject::connect(static_cast<QListWidget*>(row.Widget), &QListWidget::itemChanged,
                                 context, changed);
                break;
            }
        }
    }

    // The objectNames of the bound fields.
    QStringList Names() const {
        QStringList names;
        for (const Row& row : rows_) {
            names << row.Widget->objectName();
        }
        return names;
    }

private:
    enum class Kind { IntSpin, RealSpin, Text, Check, Choice, Flags };
    struct Row {
        Row(QWidget* widget, Kind type, std::uint8_t known = 0)
            : Widget(widget), Type(type), Known(known) {}
        QWidget* Widget;
        Kind Type;
        std::uint8_t Known;
        std::function<void(Model&)> Show;
        std::function<void(Model&)> Store;
    };

    static bool BlankOf(const Model& m) {
        if constexpr (requires { m.Blank; }) {
            return m.Blank;
        } else {
            return false;
        }
    }

    template <typename Spin, typename T>
    void AddSpin(Spin* spin, Access<T> of, std::uint8_t known) {
        Row row(spin, std::is_same_v<T, int> ? Kind::IntSpin : Kind::RealSpin, known);
        row.Show = [spin, of](Model& m) {
            if (BlankOf(m)) {
                spin->ShowBlank();
            } else {
                spin->Show(of(m));
            }
        };
        row.Store = [spin, of](Model& m) { of(m) = spin->value(); };
        rows_.push_back(std::move(row));
    }

    static void ShowText(QLineEdit* edit, const QString& text, bool blank, SameText same) {
        if (same == SameText::Set || edit->text() != text) {
            edit->setText(text);
        }
        if (blank) {
            edit->clear();
        }
    }

    SameText sameText_;
    std::vector<Row> rows_;
};

} // namespace tavin
