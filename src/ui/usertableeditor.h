#pragma once
// The editors of the two user tables: one field per letter, laid out
// in fixed group boxes, with OK, Отмена and Очистить. The dialog only holds the fields'
// text; the window fills it before showing it and takes the entries after OK.

#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {

class Prompter;

class UserTableEditor : public QDialog {
    Q_OBJECT
public:
    enum class Kind {
        Tr, // Latin letters, the table "Rus <- Translit" uses
        Rt, // Cyrillic letters, the table "Rus -> Translit" uses
    };

    // prompter shows the empty-field message; it is asked each time, so the window's
    // current prompter is used.
    UserTableEditor(Kind kind, std::function<Prompter &()> prompter, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    int size() const { return int(m_fields.size()); }

    // Every opening refills all fields, so nothing typed earlier survives.
    void setEntries(const QStringList &entries);
    // The fields' text exactly as typed, in slot order.
    QStringList entries() const;

    QLineEdit *field(int slot) const { return m_fields.at(slot - 1); }
    QLabel *label(int slot) const { return m_labels.at(slot - 1); }
    QPushButton *okButton() const { return m_buttons[0]; }
    QPushButton *cancelButton() const { return m_buttons[1]; }
    QPushButton *clearButton() const { return m_buttons[2]; }

    // OK: accepted only when no field is empty; else the error message, and the dialog
    // stays open with what was typed.
    void acceptEntries();
    // Очистить: empties every field; the table is not touched.
    void clearFields();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Kind m_kind;
    std::function<Prompter &()> m_prompter;
    QList<QLineEdit *> m_fields;
    QList<QLabel *> m_labels;
    QPushButton *m_buttons[3] = {};
};

} // namespace ui
