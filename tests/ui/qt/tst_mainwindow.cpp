// The main window as a user meets it: start-up, typing, focus, hints,
// layout, colours, activation, the error box, what a screen reader reads, and
// Qt's own texts in German. Runs on the offscreen platform with the point as
// decimal separator, under LANG=C.

#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLocale>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <memory>

#include "pivekversion.h"
#include "uitest.h"
#include "utilstr.h"

using namespace pivek;
using namespace pivek::uitest;

namespace {

EditId IdOf(const QString& editName)
{
    for (EditId id : kAllEdits) {
        if (editName == Q(EditName(id))) return id;
    }
    qFatal("no edit box %s", qPrintable(editName));
}

// The labels that show a hint, with the hint's text.
QMap<QString, QString> ShownHints()
{
    QMap<QString, QString> hints;
    for (EditId id : kAllEdits)
        hints.insert(Q(RowOf(InputLabelOf(id)).name), Q(CaptionOf(id).hint));
    for (const LabelHint& hint : kFurtherHints) {
        if (RowOf(hint.label).showHint) hints.insert(Q(RowOf(hint.label).name), Q(hint.hint));
    }
    return hints;
}

// Every accessible object below `iface`, by the object it stands for.
void CollectAccessible(QAccessibleInterface* iface, QHash<QObject*, QAccessibleInterface*>& found)
{
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (child == nullptr) continue;
        found.insert(child->object(), child);
        CollectAccessible(child, found);
    }
}

// Keeps the window system's activation from reaching a window while shut,
// as a window system does that gives the focus late, or not at all.
class ActivationGate : public QObject {
  public:
    explicit ActivationGate(QWidget* window) : window_(window) { window->installEventFilter(this); }
    // The window receives the focus now.
    void Activate()
    {
        shut_ = false;
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(window_, &activate);
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        return shut_ && e->type() == QEvent::WindowActivate;
    }

  private:
    QWidget* window_;
    bool shut_ = true;
};

// The texts that the result labels showed each time they were painted, as
// "Label_name: text".
class PaintLog : public QObject {
  public:
    explicit PaintLog(const TForm_pivek& form)
    {
        for (ResultLabel id : kAllResultLabels) {
            WidgetOf(*form.ResultLabelControl(id))->installEventFilter(this);
        }
    }
    QStringList painted;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            const auto* label = static_cast<qtwindow::Label*>(watched);
            painted << label->objectName() + ": " + label->Text();
        }
        return false;
    }
};

// "Label_name: text" for each result label: the placeholders, or the
// results of the window's initial inputs.
QStringList ResultLines(bool calculated)
{
    const QStringList results = WorkedExample();
    QStringList lines;
    for (ResultLabel id : kAllResultLabels) {
        lines << Q(LabelName(id)) + ": " +
                     (calculated ? results[Index(id)] : Q(InitialLabelText(id)));
    }
    return lines;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm_pivek> form;

    // Opens the window as the program does: shown, then asking for the focus.
    void Open()
    {
        form = std::make_unique<TForm_pivek>();
        form->Show();
        QVERIFY(QTest::qWaitForWindowActive(W(), kDeadlineMs));
    }

    // The Qt widgets of the window and of its controls.
    qtwindow::Form* W() const { return WidgetOf(*form); }
    static qtwindow::Edit* E(const TEdit* edit) { return WidgetOf(*edit); }
    static qtwindow::Label* L(const TLabel* label) { return WidgetOf(*label); }
    qtwindow::Edit* Edit(const QString& name) const
    {
        return W()->Client()->findChild<qtwindow::Edit*>(name);
    }
    qtwindow::Label* Label(const QString& name) const
    {
        return W()->Client()->findChild<qtwindow::Label*>(name);
    }

    // A dark theme as a desktop hands it to Qt: light text on dark grey.
    static QPalette DarkPalette()
    {
        QPalette dark;
        const QColor grey(53, 53, 53);
        const QColor deep(36, 36, 36);
        const QColor light(238, 238, 236);
        for (auto [role, colour] : {std::pair{QPalette::Window, grey},
                                    {QPalette::Button, grey},
                                    {QPalette::Base, deep},
                                    {QPalette::WindowText, light},
                                    {QPalette::Text, light},
                                    {QPalette::ButtonText, light}}) {
            dark.setColor(role, colour);
        }
        return dark;
    }

    QPalette startPalette;

  private slots:
    void initTestCase() { startPalette = QApplication::palette(); }
    void cleanup()
    {
        form.reset();
        QApplication::setPalette(startPalette);
    }

    void builtWindowHoldsTableTextsAndCaptionsBeforeAnyCalculation()
    {
        // Built and created, not yet shown or activated.
        form = std::make_unique<TForm_pivek>();
        QCOMPARE(W()->windowTitle(), Q(kFormTitle));
        QCOMPARE(W()->objectName(), QStringLiteral("Form_pivek"));

        const QList<qtwindow::Edit*> edits = W()->Client()->findChildren<qtwindow::Edit*>();
        const QList<qtwindow::Label*> labels = W()->Client()->findChildren<qtwindow::Label*>();
        QCOMPARE(edits.size(), 10);
        QCOMPARE(labels.size(), 28);
        QCOMPARE(
            W()->Client()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(),
            38);

        for (EditId id : kAllEdits) {
            QCOMPARE(E(form->EditBox(id))->objectName(), Q(EditName(id)));
            QCOMPARE(E(form->EditBox(id))->text(), Q(InitialEditText(id)));
            QCOMPARE(L(form->InputLabel(id))->Text(), Q(CaptionOf(id).text));
        }
        // No change handler and no calculation ran: the result labels still
        // hold their placeholders and have no colour of their own.
        for (ResultLabel id : kAllResultLabels) {
            qtwindow::Label* label = L(form->ResultLabelControl(id));
            QCOMPARE(label->objectName(), Q(LabelName(id)));
            QCOMPARE(label->Text(), Q(InitialLabelText(id)));
            QVERIFY(!label->Colour().has_value());
        }
        for (FixedLabel id : kAllFixedLabels) {
            const ControlRow& row = RowOf(LabelOf(id));
            QVERIFY2(Label(Q(row.name)) != nullptr, row.name.data());
            QCOMPARE(Label(Q(row.name))->Text(), Q(row.text));
        }
    }

    void startUpShowsWorkedExampleWithFocusOnBattery()
    {
        Open();
        // Texts and colours as the calculation gives them for the initial
        // inputs: only the two summary lines are coloured.
        QCOMPARE(ReadResults(*form), Mirror().Results());
        // The focus is in the first box of the tab order, its text selected.
        QCOMPARE(QApplication::focusWidget(), E(form->Edit_akku));
        QCOMPARE(E(form->Edit_akku)->selectedText(), Q(InitialEditText(EditId::akku)));

        // The summary lines are painted in their colours.
        const QImage shot = Screenshot(*form);
        QCOMPARE(LineColourShare(shot, L(form->Label_reichweite)->geometry(), kGreen), 1.0);
        QCOMPARE(LineColourShare(shot, L(form->Label_leistung)->geometry(), kGreen), 1.0);
        // The letters are drawn over the colour.
        QVERIFY(ColourShare(shot, L(form->Label_reichweite)->geometry(), kGreen) < 0.95);
        // A label without a colour of its own shows the window's background.
        QCOMPARE(ColourShare(shot, L(form->Label_eakku)->geometry(), kGreen), 0.0);
    }

    void typedChangeRecalculates_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");

        // clang-format off
        QTest::newRow("speed 45 km/h") << "Edit_kmh" << "45";
        QTest::newRow("battery 100 Wh") << "Edit_akku" << "100";
        QTest::newRow("climb 3000 m") << "Edit_h" << "3000";
        QTest::newRow("tail wind 30 km/h") << "Edit_vwind" << "-30";
        QTest::newRow("rated power 75 W") << "Edit_pn" << "75";
        QTest::newRow("rated power 74 W") << "Edit_pn" << "74";
        QTest::newRow("battery emptied: details stay") << "Edit_akku" << "";
        QTest::newRow("friction angle with a degree sign reads as 0") << "Edit_wreib" << "0.5°";
        QTest::newRow("friction angle with a decimal comma") << "Edit_wreib" << "0,5";
        // clang-format on
    }

    void typedChangeRecalculates()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        Open();
        Mirror expected;
        TypeInto(Edit(edit), typed);
        expected.Type(IdOf(edit), typed);
        QCOMPARE(Edit(edit)->text(), typed);
        const Readout shown = ReadResults(*form);
        QCOMPARE(shown, expected.Results());
        for (ResultLabel id : kAllResultLabels) {
            const QString colour = shown.colours[Index(id)];
            if (colour == QLatin1String("-")) continue;
            QVERIFY2(LineColourShare(Screenshot(*form), L(form->ResultLabelControl(id))->geometry(),
                                     ColourByName(colour)) == 1.0,
                     qPrintable(Q(LabelName(id)) + " is not painted in " + colour));
        }
    }

    void everyKeystrokeRecalculatesAtOnce()
    {
        Open();
        Mirror expected;
        QLineEdit* speed = E(form->Edit_kmh);
        const auto speedLine = [this] { return L(form->Label_v)->Text(); };
        speed->setFocus(Qt::TabFocusReason);
        QCOMPARE(speed->selectedText(), Q(InitialEditText(EditId::kmh)));
        QTest::keyClick(speed, Qt::Key_4); // overtypes the selection
        expected.Change(EditId::kmh, "4");
        QCOMPARE(speedLine(), expected.Text(ResultLabel::v));
        QTest::keyClick(speed, Qt::Key_5);
        expected.Change(EditId::kmh, "45");
        QCOMPARE(speedLine(), expected.Text(ResultLabel::v));
        QTest::keyClick(speed, Qt::Key_Backspace);
        expected.Change(EditId::kmh, "4");
        QCOMPARE(speedLine(), expected.Text(ResultLabel::v));
        // Undo and paste are changes by the user too.
        QTest::keyClick(speed, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(speed->text(), QStringLiteral("45"));
        expected.Change(EditId::kmh, "45");
        QCOMPARE(speedLine(), expected.Text(ResultLabel::v));
        QApplication::clipboard()->setText(Q(InitialEditText(EditId::kmh)));
        QTest::keyClick(speed, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(speed, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ReadResults(*form).texts, WorkedExample());
    }

    void everyEditBoxRecalculates_data()
    {
        QTest::addColumn<int>("edit");
        for (EditId id : kAllEdits) {
            QTest::newRow(QByteArray(EditName(id).data(), qsizetype(EditName(id).size())))
                << Index(id);
        }
    }

    void everyEditBoxRecalculates()
    {
        // Edit_pn shares the battery's handler; every box must reach Calculate.
        QFETCH(int, edit);
        Open();
        const EditId id = kAllEdits[edit];
        for (ResultLabel label : kAllResultLabels) form->ResultLabelControl(label)->SetText("x");
        const QString same = E(form->EditBox(id))->text();
        TypeInto(E(form->EditBox(id)), same);
        QCOMPARE(ReadResults(*form).texts, WorkedExample());
    }

    void settingTextsByProgramDoesNotRecalculate()
    {
        Open();
        form->Label_fgewicht->SetText("x");
        form->Edit_kmh->SetText("45");
        QCOMPARE(L(form->Label_fgewicht)->Text(), QStringLiteral("x"));
        QCOMPARE(L(form->Label_v)->Text(), WorkedExample()[Index(ResultLabel::v)]);
    }

    void tabOrderVisitsTheTenEditBoxesAndWraps()
    {
        Open();
        const QList<QWidget*> order{E(form->Edit_akku),  E(form->Edit_pn), E(form->Edit_m),
                                    E(form->Edit_wreib), E(form->Edit_h),  E(form->Edit_kmh),
                                    E(form->Edit_nstop), E(form->Edit_cw), E(form->Edit_awind),
                                    E(form->Edit_vwind)};
        form->Label_fgewicht->SetText("marker");
        QCOMPARE(QApplication::focusWidget(), order[0]);
        for (int step = 1; step <= 10; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            auto* expected = static_cast<QLineEdit*>(order[step % 10]);
            QCOMPARE(QApplication::focusWidget(), expected);
            QCOMPARE(expected->selectedText(), expected->text());
        }
        for (int step = 1; step <= 10; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            auto* expected = static_cast<QLineEdit*>(order[(10 - step) % 10]);
            QCOMPARE(QApplication::focusWidget(), expected);
            QCOMPARE(expected->selectedText(), expected->text());
        }
        // Moving the focus calculates nothing.
        QCOMPARE(L(form->Label_fgewicht)->Text(), QStringLiteral("marker"));
        for (qtwindow::Label* label : W()->Client()->findChildren<qtwindow::Label*>()) {
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        }
    }

    void mouseClickPlacesTheCaret()
    {
        Open();
        qtwindow::Edit* speed = E(form->Edit_kmh);
        QTest::mouseClick(speed, Qt::LeftButton, {},
                          QPoint(speed->width() - 4, speed->height() / 2));
        QCOMPARE(QApplication::focusWidget(), speed);
        QVERIFY(!speed->hasSelectedText());
        QCOMPARE(speed->cursorPosition(), 2);
    }

    void editBoxesTakeAnyTextOfAnyLength()
    {
        Open();
        // 40000 leading zeros, then the initial count of stops.
        const QString longText = QString(40000, u'0') + QStringLiteral("100");
        form->Label_wa->SetText("marker");
        QApplication::clipboard()->setText(longText);
        E(form->Edit_nstop)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(E(form->Edit_nstop), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(E(form->Edit_nstop)->text(), longText);
        QCOMPARE(L(form->Label_wa)->Text(), WorkedExample()[Index(ResultLabel::wa)]);
    }

    void hintsOnExactlyTheTwelveLabels()
    {
        Open();
        const QMap<QString, QString> expected = ShownHints();

        QList<QWidget*> everything = W()->findChildren<QWidget*>();
        everything << W();
        int withHint = 0;
        for (QWidget* w : everything) {
            const QString name = w->objectName();
            if (expected.contains(name)) {
                ++withHint;
                QCOMPARE(w->toolTip(), expected.value(name));
            } else {
                QVERIFY2(w->toolTip().isEmpty(), qPrintable(name + " shows a hint"));
            }
        }
        QCOMPARE(withHint, 12);
    }

    void hintPopsUpWholeOnlyWhereSwitchedOn()
    {
        Open();
        const auto hover = [](QWidget* w) {
            const QPoint at(w->width() / 2, w->height() / 2);
            QHelpEvent event(QEvent::ToolTip, at, w->mapToGlobal(at));
            QApplication::sendEvent(w, &event);
        };
        // Resting on the wind unit label, an edit box or a result line shows nothing.
        for (QWidget* w : std::initializer_list<QWidget*>{L(form->Label_vwu), E(form->Edit_akku),
                                                          L(form->Label_mue), L(form->Label6)}) {
            hover(w);
            QVERIFY2(!QToolTip::isVisible(), qPrintable(w->objectName()));
        }
        hover(L(form->Label_reichweite));
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), kDeadlineMs);
        QCOMPARE(QToolTip::text(), ShownHints().value(QStringLiteral("Label_reichweite")));
        QCOMPARE(QToolTip::text().size(), 182);
    }

    void layoutFollowsTheControlTable()
    {
        form = std::make_unique<TForm_pivek>();
        W()->show();
        QVERIFY(QTest::qWaitForWindowExposed(W(), kDeadlineMs));
        // The whole window at its described place and size (no frame offscreen).
        QCOMPARE(W()->frameGeometry(),
                 QRect(kFormBounds.left, kFormBounds.top, kFormBounds.width, kFormBounds.height));
        QVERIFY(W()->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(W()->windowFlags() & Qt::WindowMaximizeButtonHint);

        // Every control where the table puts it: edit boxes at their place in
        // their size, left-aligned labels by their left edge, right-aligned
        // input labels by their right edge.
        int edits = 0;
        int leftAligned = 0;
        for (const ControlRow& row : kControls) {
            const QString name = Q(row.name);
            if (row.Kind() == ControlKind::Edit) {
                QCOMPARE(Edit(name)->geometry(), QRect(row.left, row.top, row.width, row.height));
                ++edits;
            } else if (row.alignment == TextAlignment::Left) {
                QCOMPARE(Label(name)->pos(), QPoint(row.left, row.top));
                ++leftAligned;
            } else {
                qtwindow::Label* label = Label(name);
                QCOMPARE(label->x() + label->width(), row.left);
                QCOMPARE(label->y(), row.top);
            }
        }
        QCOMPARE(edits, kEditCount);
        QCOMPARE(leftAligned, kResultLabelCount + kFixedLabelCount);
        // Input labels end 4 pixels left of their edit box, 4 pixels lower.
        for (EditId id : kAllEdits) {
            qtwindow::Label* label = L(form->InputLabel(id));
            qtwindow::Edit* box = E(form->EditBox(id));
            QCOMPARE(label->x() + label->width(), box->x() - 4);
            QCOMPARE(label->y(), box->y() + 4);
        }
        // The longest caption grows to the left.
        QVERIFY(L(form->Label_kmh)->x() < L(form->Label_akku)->x());
        QVERIFY(L(form->Label_kmh)->x() >= 0);
    }

    void labelsFitTheirTextInTheirFont()
    {
        Open();
        const QFontInfo windowFont(W()->font());
        QVERIFY2(QStringList({"MS Sans Serif", "Liberation Sans", "DejaVu Sans"})
                     .contains(windowFont.family()),
                 qPrintable(windowFont.family()));
        QCOMPARE(windowFont.pixelSize(), 11);
        QVERIFY(!windowFont.bold());
        for (TLabel* summary : {form->Label_leistung, form->Label_reichweite}) {
            const QFontInfo info(L(summary)->font());
            QCOMPARE(info.pixelSize(), 16);
            QVERIFY(info.bold());
            QCOMPARE(info.family(), windowFont.family());
        }
        for (qtwindow::Label* label : W()->Client()->findChildren<qtwindow::Label*>()) {
            const QFontMetrics metrics(label->font());
            QCOMPARE(label->size(),
                     QSize(metrics.horizontalAdvance(label->Text()), metrics.height()));
        }
    }

    void emptyPowerLineIsABlankSizedBlockInItsOldColour()
    {
        Open();
        Mirror expected;
        const int line = Index(ResultLabel::leistung);
        TypeInto(E(form->Edit_pn), QStringLiteral("0"));
        expected.Type(EditId::pn, QStringLiteral("0"));
        qtwindow::Label* power = L(form->Label_leistung);
        QCOMPARE(power->Text(), QString());
        QCOMPARE(power->Text(), expected.Text(ResultLabel::leistung));
        const QFontMetrics metrics(power->font());
        QCOMPARE(power->size(), QSize(metrics.horizontalAdvance(u' '), metrics.height()));
        QVERIFY(power->width() > 0);
        const ControlRow& powerRow = RowOf(LabelOf(ResultLabel::leistung));
        QCOMPARE(power->pos(), QPoint(powerRow.left, powerRow.top));
        // The colour of the worked example stays.
        const QString before = Mirror().Results().colours[line];
        QCOMPARE(ColourName(power->Colour()), before);
        QCOMPARE(ColourName(power->Colour()), expected.Results().colours[line]);
        QCOMPARE(ColourShare(Screenshot(*form), power->geometry(), ColourByName(before)), 1.0);

        // The colour from before emptying stays, whichever it was.
        TypeInto(E(form->Edit_pn), QStringLiteral("10"));
        expected.Type(EditId::pn, QStringLiteral("10"));
        const QString low = expected.Results().colours[line];
        QVERIFY(low != before);
        QCOMPARE(ColourName(power->Colour()), low);
        TypeInto(E(form->Edit_pn), QString());
        expected.Type(EditId::pn, QString());
        QCOMPARE(power->Text(), QString());
        QCOMPARE(expected.Results().colours[line], low);
        QCOMPARE(ColourShare(Screenshot(*form), power->geometry(), ColourByName(low)), 1.0);
    }

    void activationRecalculatesOnlyWhenAnotherFormHeldTheFocus()
    {
        Open();
        const auto mark = [this] { form->Label_reichweite->SetText("marker"); };
        const auto marked = [this] { return L(form->Label_reichweite)->Text() == "marker"; };

        // Another program's window takes the focus and gives it back.
        mark();
        QWidget stranger;
        stranger.setWindowTitle("another program");
        stranger.show();
        stranger.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&stranger, kDeadlineMs));
        QVERIFY(!W()->isActiveWindow());
        W()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(W(), kDeadlineMs));
        QVERIFY(marked());
        stranger.hide();

        // Minimising, restoring and resizing.
        W()->showMinimized();
        QTRY_VERIFY_WITH_TIMEOUT(W()->isMinimized(), kDeadlineMs);
        W()->showNormal();
        W()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(W(), kDeadlineMs));
        W()->resize(400, 300);
        QTRY_COMPARE_WITH_TIMEOUT(W()->size(), QSize(400, 300), kDeadlineMs);
        W()->resize(kFormBounds.width, kFormBounds.height);
        QVERIFY(marked());

        // Another form of this program held the focus: the activation runs
        // the recalculation again.
        TForm other;
        other.Show();
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(other), kDeadlineMs));
        QVERIFY(marked());
        W()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(W(), kDeadlineMs));
        QCOMPARE(L(form->Label_reichweite)->Text(),
                 WorkedExample()[Index(ResultLabel::reichweite)]);
    }

    void overflowShowsTheErrorBoxAndTheWindowGoesOn_data()
    {
        QTest::addColumn<QStringList>("setup"); // edit box, text, edit box, text, ...
        QTest::addColumn<QString>("edit");      // typed into last
        QTest::addColumn<QString>("before");    // its text before the failing keystroke
        QTest::addColumn<QString>("last");      // the failing keystroke
        QTest::addColumn<int>("written");       // how many labels the failing run wrote

        // The model fails at the square of the speed: no label is written.
        QTest::newRow("speed 1e3000 km/h") << QStringList{} << "Edit_kmh"
                                           << "1e300"
                                           << "0" << 0;
        // A battery that holds next to nothing: the readout writes the battery
        // and weight lines, then the friction share overflows.
        // clang-format off
        QTest::newRow("mass 100 kg with a battery of 1e-4929 Wh")
            << QStringList{"Edit_m", "10", "Edit_akku", "1e-4929"} << "Edit_m" << "10" << "0" << 2;
        // clang-format on
    }

    void overflowShowsTheErrorBoxAndTheWindowGoesOn()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, edit);
        QFETCH(QString, before);
        QFETCH(QString, last);
        QFETCH(int, written);
        Open();
        Mirror expected;
        BoxCloser closer;
        for (qsizetype i = 0; i + 1 < setup.size(); i += 2) {
            TypeInto(Edit(setup[i]), setup[i + 1]);
            expected.Type(IdOf(setup[i]), setup[i + 1]);
        }
        TypeInto(Edit(edit), before);
        expected.Type(IdOf(edit), before);
        QVERIFY(closer.boxes().empty());
        QVERIFY(expected.Error().empty());
        const Readout lastGood = ReadResults(*form);

        Readout whileOpen;
        closer.whileOpen = [&] { whileOpen = ReadResults(*form); };
        QTest::keyClicks(Edit(edit), last);
        expected.Change(IdOf(edit), before + last);
        QVERIFY(!expected.Error().empty());

        QCOMPARE(closer.boxes().size(), size_t(1));
        const ShownBox& box = closer.boxes().front();
        QCOMPARE(box.text, QStringLiteral("Gleitkommaüberlauf."));
        QCOMPARE(box.title, QStringLiteral("tst_mainwindow"));
        QCOMPARE(box.title, Q(TApplication::Title()));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(box.modal);

        // The edit keeps what was typed; the labels keep what the interrupted
        // run wrote, and closing the box calculated nothing.
        QCOMPARE(Edit(edit)->text(), before + last);
        const Readout after = ReadResults(*form);
        QCOMPARE(after, whileOpen);
        QCOMPARE(after, expected.Results());
        for (int i = written; i < kResultLabelCount; ++i) {
            QCOMPARE(after.texts[i], lastGood.texts[i]);
            QCOMPARE(after.colours[i], lastGood.colours[i]);
        }
        QVERIFY(W()->isVisible());

        // The window goes on working: back to the initial inputs, the box
        // set up last first.
        QStringList restore{edit};
        for (qsizetype i = 0; i + 1 < setup.size(); i += 2) restore.prepend(setup[i]);
        for (const QString& name : restore) TypeInto(Edit(name), Q(InitialEditText(IdOf(name))));
        QCOMPARE(ReadResults(*form).texts, WorkedExample());
        QCOMPARE(closer.boxes().size(), size_t(1));
    }

    void screenReaderReadsEveryResultAndEveryBoxsName()
    {
        Open();
        QHash<QObject*, QAccessibleInterface*> reached;
        CollectAccessible(QAccessible::queryAccessibleInterface(W()), reached);

        // Every label is static text named by what it shows: the results of
        // the worked example on the result lines.
        const QList<qtwindow::Label*> labels = W()->Client()->findChildren<qtwindow::Label*>();
        QCOMPARE(labels.size(), 28);
        for (qtwindow::Label* label : labels) {
            QAccessibleInterface* iface = reached.value(label);
            QVERIFY2(iface != nullptr, qPrintable(label->objectName() + " is not reachable"));
            QCOMPARE(iface->role(), QAccessible::StaticText);
            QCOMPARE(iface->text(QAccessible::Name), label->Text());
        }
        const QStringList results = WorkedExample();
        for (ResultLabel id : kAllResultLabels) {
            QCOMPARE(reached.value(L(form->ResultLabelControl(id)))->text(QAccessible::Name),
                     results[Index(id)]);
        }
        // An input label describes itself by its hint; a summary line says
        // its colour first.
        for (EditId id : kAllEdits) {
            QCOMPARE(reached.value(L(form->InputLabel(id)))->text(QAccessible::Description),
                     Q(CaptionOf(id).hint));
        }
        for (TLabel* summary : {form->Label_leistung, form->Label_reichweite}) {
            const QString description = reached.value(L(summary))->text(QAccessible::Description);
            QCOMPARE(description, Q(summary->Description()));
            QVERIFY2(description.startsWith(Q(ColourWords(NamedColour::clGreen)) + ". "),
                     qPrintable(description));
            QVERIFY(description.endsWith(Q(summary->Hint())));
        }
        QCOMPARE(reached.value(L(form->Label_vwu))->text(QAccessible::Description), QString());

        // Each edit box: named by its caption and unit, described by the
        // caption's hint, its text as its value.
        for (EditId id : kAllEdits) {
            QAccessibleInterface* iface = reached.value(E(form->EditBox(id)));
            QVERIFY2(iface != nullptr, EditName(id).data());
            QCOMPARE(iface->role(), QAccessible::EditableText);
            QCOMPARE(iface->text(QAccessible::Name), Q(AccessibleEditName(id)));
            QCOMPARE(iface->text(QAccessible::Description), Q(CaptionOf(id).hint));
            QCOMPARE(iface->text(QAccessible::Value), Q(InitialEditText(id)));
        }
        // The battery box: its caption, a comma and its unit label's text.
        QCOMPARE(reached.value(E(form->Edit_akku))->text(QAccessible::Name),
                 Q(CaptionOf(EditId::akku).text) + QStringLiteral(", ") +
                     Q(RowOf(LabelOf(FixedLabel::Label6)).text));
    }

    void windowIsAFrameNamedByItsTitle()
    {
        Open();
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(W());
        QVERIFY(window != nullptr);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), W()->windowTitle());
        QCOMPARE(window->parent()->role(), QAccessible::Application);
    }

    // On their own colours the summary lines' text is black or white,
    // whichever contrasts more (the components' rule), whatever the palette.
    void colouredLinesTextReadsBestUnderAnyPalette_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QColor>("textColour");
        QTest::addColumn<double>("contrast"); // of the text on the colour
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        for (bool dark : {false, true}) {
            const char* theme = dark ? "dark" : "light";
            QTest::addRow("%s, green range", theme) << dark << "Edit_kmh"
                                                    << "20"
                                                    << "Label_reichweite"
                                                    << "clGreen" << white << 5.1;
            QTest::addRow("%s, yellow range", theme) << dark << "Edit_kmh"
                                                     << "45"
                                                     << "Label_reichweite"
                                                     << "clYellow" << black << 19.6;
            QTest::addRow("%s, red range", theme) << dark << "Edit_akku"
                                                  << "100"
                                                  << "Label_reichweite"
                                                  << "clRed" << black << 5.3;
            QTest::addRow("%s, red power", theme) << dark << "Edit_kmh"
                                                  << "45"
                                                  << "Label_leistung"
                                                  << "clRed" << black << 5.3;
        }
    }

    void colouredLinesTextReadsBestUnderAnyPalette()
    {
        QFETCH(bool, dark);
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(QString, line);
        QFETCH(QString, colour);
        QFETCH(QColor, textColour);
        QFETCH(double, contrast);
        if (dark) QApplication::setPalette(DarkPalette());
        Open();
        TypeInto(Edit(edit), text);
        qtwindow::Label* label = Label(line);
        QCOMPARE(ColourName(label->Colour()), colour);
        const QColor background = ColourByName(colour);
        const QImage shot = Screenshot(*form);
        const QColor drawn = TextColour(shot, label->geometry(), background);
        const double ratio = ContrastRatio(drawn, background);
        QVERIFY2(qAbs(ratio - contrast) < 0.05,
                 qPrintable(QStringLiteral("contrast %1:1 of %2 on %3")
                                .arg(ratio, 0, 'f', 2)
                                .arg(drawn.name(), background.name())));
        QCOMPARE(drawn, textColour);

        // The lines without a colour of their own follow the palette.
        qtwindow::Label* plain = L(form->Label_eakku);
        QVERIFY(!plain->Colour());
        const QColor window = plain->palette().color(QPalette::Window);
        // (Thin letters may have no pixel fully covered.)
        const QColor plainText = TextColour(shot, plain->geometry(), window);
        QVERIFY2(ContrastRatio(plainText, plain->palette().color(QPalette::WindowText)) < 1.1,
                 qPrintable(plainText.name()));
        QCOMPARE(window == DarkPalette().color(QPalette::Button), dark);
    }

    void editBoxContextMenuIsGermanUnderAnyLanguage()
    {
        // This test runs under LANG=C; Qt's own texts are German all the same.
        QVERIFY(QLocale::system().language() != QLocale::German);
        Open();
        std::unique_ptr<QMenu> menu(E(form->Edit_akku)->createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) texts << action->text();
        }
        const QStringList german{
            QStringLiteral("&Rückgängig\tStrg+Z"),    QStringLiteral("Wieder&herstellen\tStrg+Y"),
            QStringLiteral("&Ausschneiden\tStrg+X"),  QStringLiteral("&Kopieren\tStrg+C"),
            QStringLiteral("Einf&ügen\tStrg+V"),      QStringLiteral("Löschen"),
            QStringLiteral("Alles auswählen\tStrg+A")};
        QCOMPARE(texts, german);
    }

    void firstFrameWaitsForAnActivationThatComesAfterTheExpose()
    {
        // As on X11: the window system shows the window, then gives it the
        // focus. Its first frame must already show the results.
        form = std::make_unique<TForm_pivek>();
        ActivationGate gate(W());
        PaintLog log(*form);
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(W(), kDeadlineMs));
        QCoreApplication::processEvents();
        QVERIFY2(log.painted.isEmpty(), qPrintable(log.painted.join(" | ")));
        gate.Activate();
        QTRY_VERIFY_WITH_TIMEOUT(!log.painted.isEmpty(), kDeadlineMs);
        const QStringList results = ResultLines(true);
        for (const QString& line : log.painted) QVERIFY2(results.contains(line), qPrintable(line));
        QCOMPARE(ReadResults(*form), Mirror().Results());
    }

    void windowOpenedWithoutTheFocusShowsItselfUncalculatedUntilActivated()
    {
        // The window system shows the window without giving it the focus:
        // after a moment it appears as built, and nothing is calculated
        // until the focus comes.
        form = std::make_unique<TForm_pivek>();
        ActivationGate gate(W());
        PaintLog log(*form);
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(W(), kDeadlineMs));
        QTRY_VERIFY_WITH_TIMEOUT(!log.painted.isEmpty(), kDeadlineMs);
        const QStringList placeholders = ResultLines(false);
        for (const QString& line : log.painted) {
            QVERIFY2(placeholders.contains(line), qPrintable(line));
        }
        for (ResultLabel id : kAllResultLabels) {
            QCOMPARE(L(form->ResultLabelControl(id))->Text(), Q(InitialLabelText(id)));
        }

        log.painted.clear();
        gate.Activate();
        QCOMPARE(ReadResults(*form), Mirror().Results());
        QCOMPARE(QApplication::focusWidget(), E(form->Edit_akku));
        QTRY_VERIFY_WITH_TIMEOUT(!log.painted.isEmpty(), kDeadlineMs);
        const QStringList results = ResultLines(true);
        for (const QString& line : log.painted) QVERIFY2(results.contains(line), qPrintable(line));
    }

    void desktopEntryIsNamedForTheDesktop()
    {
        // Desktops match the window to the installed desktop entry, which
        // bears the same id (packaging/), by it.
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(PIVEK_APP_ID));
    }

    void applicationTitleFollowsTheProgramFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        // clang-format off
        QTest::newRow("program") << "/usr/local/bin/pivek" << "pivek";
        QTest::newRow("upper case with extension") << "PIVEK.EXE" << "Pivek";
        QTest::newRow("capital first letter") << "/usr/bin/Pivek" << "Pivek";
        QTest::newRow("cut at the first full stop") << "/opt/pivek.tar.gz" << "pivek";
        QTest::newRow("full stop in a folder") << "/opt/v1.2/pIVEK" << "pivek";
        QTest::newRow("umlaut") << "/x/ÜBERSCHLAG" << "Überschlag";
        // clang-format on
    }

    void applicationTitleFollowsTheProgramFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QCOMPARE(Q(TApplication::TitleFromFileName(file.toStdString())), title);
    }

    void smallWindowScrollsToEveryControl()
    {
        Open();
        form->Label_fgewicht->SetText(WorkedExample()[Index(ResultLabel::fgewicht)].toStdString());
        const QRect editBefore = E(form->Edit_vwind)->geometry();
        W()->resize(300, 200);
        QTRY_VERIFY_WITH_TIMEOUT(W()->horizontalScrollBar()->isVisible(), kDeadlineMs);
        QVERIFY(W()->verticalScrollBar()->isVisible());
        QRect extent;
        for (QWidget* w : W()->Client()->findChildren<QWidget*>()) extent |= w->geometry();
        QVERIFY(W()->horizontalScrollBar()->maximum() + W()->viewport()->width() >=
                extent.right() + 1);
        QVERIFY(W()->verticalScrollBar()->maximum() + W()->viewport()->height() >=
                extent.bottom() + 1);
        QCOMPARE(E(form->Edit_vwind)->geometry(), editBefore);
        // Scrolled to the end, the range line is in view.
        W()->verticalScrollBar()->setValue(W()->verticalScrollBar()->maximum());
        const QPoint inView = L(form->Label_reichweite)->mapTo(W()->viewport(), QPoint(0, 0));
        QVERIFY(W()->viewport()->rect().contains(inView));

        W()->resize(kFormBounds.width, kFormBounds.height);
        QTRY_VERIFY_WITH_TIMEOUT(!W()->horizontalScrollBar()->isVisible(), kDeadlineMs);
        QVERIFY(!W()->verticalScrollBar()->isVisible());
        QCOMPARE(ReadResults(*form).texts, WorkedExample());
    }

    // A box as a screen reader reads it: the selection of the box entered by
    // the keyboard, its whole text one run of attributes (Qt's own object
    // answers a run of no character, and Orca then drops the last one); a
    // change made through assistive technology counts as typed.
    void editBoxReadsAsOneRunOfTextAndTakesChangesAsTyped()
    {
        Open();
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(E(form->Edit_akku));
        QAccessibleTextInterface* text = box->textInterface();
        QVERIFY(text != nullptr);
        QVERIFY(box->editableTextInterface() != nullptr);
        const QString start = Q(InitialEditText(EditId::akku));
        const int length = int(start.size());
        QCOMPARE(text->characterCount(), length);
        int from = -1;
        int to = -1;
        text->selection(0, &from, &to);
        QCOMPARE(std::pair(from, to), std::pair(0, length));
        QCOMPARE(text->text(from, to), start);
        for (int offset = 0; offset < length; ++offset) {
            text->attributes(offset, &from, &to);
            QCOMPARE(std::pair(from, to), std::pair(0, length));
        }

        box->editableTextInterface()->replaceText(0, length, QStringLiteral("100"));
        QCOMPARE(E(form->Edit_akku)->text(), QStringLiteral("100"));
        Mirror expected;
        expected.Change(EditId::akku, QStringLiteral("100"));
        QCOMPARE(ReadResults(*form), expected.Results());
        box->editableTextInterface()->deleteText(1, 3);
        expected.Change(EditId::akku, QStringLiteral("1"));
        QCOMPARE(ReadResults(*form), expected.Results());
        box->editableTextInterface()->insertText(1, QStringLiteral("00"));
        expected.Change(EditId::akku, QStringLiteral("100"));
        QCOMPARE(ReadResults(*form), expected.Results());
    }

    // Once the typing pauses the window has the range and power lines read
    // out with their colours in words: a notification in a status line,
    // neither on the screen. (That a screen reader hears it, once per pause,
    // is for ui_orca to check.)
    void resultsAreAnnouncedOnceTheTypingPauses()
    {
        Open();
        QCOMPARE(W()->LastAnnouncement(), nullptr);

        TypeInto(E(form->Edit_kmh), QStringLiteral("45"));
        Mirror expected;
        expected.Type(EditId::kmh, QStringLiteral("45"));
        const auto line = [&expected](ResultLabel id) {
            return expected.Text(id) + QStringLiteral(", ") + Q(ColourWords(*expected.Colour(id))) +
                   u'.';
        };
        const QString announcement =
            line(ResultLabel::reichweite) + u' ' + line(ResultLabel::leistung);
        QTRY_VERIFY_WITH_TIMEOUT(W()->LastAnnouncement() != nullptr, 60000);
        QCOMPARE(W()->LastAnnouncement()->Text(), announcement);

        QAccessibleInterface* notice =
            QAccessible::queryAccessibleInterface(W()->LastAnnouncement()->Notice());
        QCOMPARE(notice->role(), QAccessible::Notification);
        QCOMPARE(notice->text(QAccessible::Name), announcement);
        QCOMPARE(notice->parent()->role(), QAccessible::StatusBar);
        QVERIFY(!W()->LastAnnouncement()->isVisible());
        TypeInto(E(form->Edit_kmh), Q(InitialEditText(EditId::kmh)));
    }

    void regionalSeparatorIsReadAgainWhenAnnounced()
    {
        Open();
        SetDecimalSeparator("#");
        Mirror withHash;
        TypeInto(E(form->Edit_kmh), QStringLiteral("20"));
        withHash.Type(EditId::kmh, QStringLiteral("20"));
        QVERIFY(withHash.Text(ResultLabel::v).contains(u'#'));
        QCOMPARE(L(form->Label_v)->Text(), withHash.Text(ResultLabel::v));
        QEvent changed(QEvent::LocaleChange);
        QApplication::sendEvent(qApp, &changed);
        QCOMPARE(QString::fromStdString(DecimalSeparator()), QStringLiteral("."));
        // The next recalculation shows the regional separator again.
        QCOMPARE(L(form->Label_v)->Text(), withHash.Text(ResultLabel::v));
        TypeInto(E(form->Edit_kmh), QStringLiteral("20"));
        QCOMPARE(L(form->Label_v)->Text(), WorkedExample()[Index(ResultLabel::v)]);
    }
};

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
