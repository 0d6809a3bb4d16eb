// The main window as a user meets it: start-up, typing, focus, hints,
// layout, colours, activation and the error box. Runs on the offscreen
// platform with the point as decimal separator.

#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <memory>

#include "uitest.h"
#include "utilstr.h"

using namespace uitest;

namespace {

// The nine result texts of the worked example: the window's initial inputs.
const QStringList kWorkedExample{
    QStringLiteral("E= 1800 kJ  (100 %)"),
    QStringLiteral("F= 981 N"),
    QStringLiteral("mue= 0.00873,  Fr= 8.6 N  (41 %)  Pr= 48 W"),
    QStringLiteral("Wh= 294 kJ  (16 %)"),
    QStringLiteral("v= 5.6 m/s"),
    QStringLiteral("Wa= 154 kJ  (9 %)"),
    QStringLiteral("Fw= 6.9 N  (34 %)  Pw= 39 W"),
    QStringLiteral("Reichweite: 87.15 km"),
    QStringLiteral("Leistung (Reibung+Luftwiderstand) Prw: 86 W (34%)"),
};

// The twelve labels that show a hint, with the hint's text.
const QList<QPair<QString, QString>> kHints{
    {"Label_akku", "Energieinhalt der vollgeladenen Batterie, beim Pedelec meist 400 bis 600 Wh."},
    {"Label_pn", "Beim zulssungsfreien Pedelec ist die Nennleistung des Motors gesetzlich "
                 "beschränkt auf maximal 250 W."},
    {"Label_m", "Gesamtgewicht von Fahrzeug + Fahrer"},
    {"Label_wreib", "Das ist der Steigungswinkel, ab dem das Fahrzeug ohne Kraft bergab rollt. "
                    "Reibungskoeffizient mue=tan(rho)."},
    {"Label_h", "Gesamt-Höhenmeter aller Steigungen, die mit einer Akkuladung zu fahren sind"},
    {"Label_kmh", "Beim zulassungsfreien Pedelec unterstützt der Motor nur bis 25 km/h."},
    {"Label_nstop", "Daraus wird die benötigte Energie zum beschleunigen auf die "
                    "Durchschnittsgeschwindigkeit berechnet."},
    {"Label_cw", "Luftwiderstandsbeiwert, bei einem Fahrrad ohne Verkleidung relativ hoch (ca. 0.75)"},
    {"Label_awind", "Windangriffsfläche, beim Pivek von Fahrrad mit Fahrer (aufrecht sitzend oder "
                    "gebückt)"},
    {"Label_vwind", "Hier kann man noch Gegenwind (+) oder Rückenwind (-) berücksichtigen."},
    {"Label_leistung", "Diese Motorleistung wird benötigt, um das Fahrzeug mit der Geschwindigkeit v "
                       "auf ebener Strecke konstant zu bewegen."},
    {"Label_reichweite", "Die Reichweite wird berechnet aus  Akkukapazität - Lageenergie (m*g*h) - "
                         "kinetische Energie (nstop*m/2*v²), aus Reibungswiderstand und "
                         "Luftwiderstand ergibt sich dann die Reichweite."},
};

// The input labels' texts, in the order of EditId.
const QStringList kInputCaptions{
    "Akku Kapazität  E", "Motor Nennleistung  P", "Gesamtgewicht  m", "Reibungswinkel  rho",
    "Höhenmeter  h", "Durchschnittsgeschwindigkeit  v", "Anzahl Start/Stops", "cw-Wert",
    "Windfläche  A", "Windgeschwindigkeit  vw"};

// Finds the EditId behind an object name by trying each entry of kAllEdits. The size is handed
// over with the data, so the comparison does not depend on a closing zero. An unknown name ends
// the whole test program through qFatal, which does not return, so no value is needed after the
// loop.
EditId IdOf(const QString& editName)
{
    for (EditId id : kAllEdits) {
        if (editName == QLatin1String(EditName(id).data(), qsizetype(EditName(id).size()))) return id;
    }
    qFatal("no edit box %s", qPrintable(editName));
}

// Compared exactly, so the doubled spaces count.
const QString kTitle = QStringLiteral("Pivek  Energie und Leistung  -  TREVOLD Freeware");

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table of rows for
// the slot of the same name without the ending. The tests share only the member form. Each one
// that needs a window builds it itself, and cleanup destroys it afterwards.
class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm_pivek> form;

    // Opens the window as the program does: shown, then asking for the focus.
    void Open()
    {
        form = std::make_unique<TForm_pivek>();
        form->show();
        form->activateWindow();
        // Activation arrives through the event loop, so the window has to be waited for. The
        // start-up calculation and the focus in the battery box are only there once it is active.
        // The macro returns without a value on failure, which is why Open is void.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    // Looks a control up by object name, so that tables of rows can name controls as text.
    // findChild gives null when nothing matches, hence the null checks before labels named in a
    // table are used.
    TEdit* Edit(const QString& name) const { return form->Client()->findChild<TEdit*>(name); }
    TLabel* Label(const QString& name) const { return form->Client()->findChild<TLabel*>(name); }

private slots:
    // Qt Test calls this after every test function and after every row of a table, failed ones
    // included. Each row therefore starts from a fresh window with the initial inputs.
    void cleanup() { form.reset(); }

    // Checks the state between construction and the first activation. Calling Open here would run
    // the calculation and replace the placeholders that are compared below.
    void builtWindowHoldsTableTextsAndCaptionsBeforeAnyCalculation()
    {
        // Built and created, not yet shown or activated.
        form = std::make_unique<TForm_pivek>();
        QCOMPARE(form->windowTitle(), kTitle);
        QCOMPARE(form->objectName(), QStringLiteral("Form_pivek"));

        const QList<TEdit*> edits = form->Client()->findChildren<TEdit*>();
        const QList<TLabel*> labels = form->Client()->findChildren<TLabel*>();
        QCOMPARE(edits.size(), 10);
        // The 28 labels are ten input captions, nine result lines and the nine fixed texts listed
        // further down. With the ten edit boxes that makes the 38 direct children, so a control
        // added to the client area needs all these counts changed.
        QCOMPARE(labels.size(), 28);
        QCOMPARE(form->Client()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(),
                 38);

        for (EditId id : kAllEdits) {
            const QString name = QString::fromLatin1(EditName(id).data(), EditName(id).size());
            QCOMPARE(form->EditBox(id)->objectName(), name);
            QCOMPARE(form->EditBox(id)->text(),
                     QString::fromUtf8(InitialEditText(id).data(), InitialEditText(id).size()));
            QCOMPARE(form->InputLabel(id)->Text(), kInputCaptions[Index(id)]);
        }
        // No change handler and no calculation ran: the result labels still
        // hold their placeholders and have no colour of their own.
        for (ResultLabel id : kAllResultLabels) {
            TLabel* label = form->ResultLabelControl(id);
            QCOMPARE(label->objectName(),
                     QString::fromLatin1(LabelName(id).data(), LabelName(id).size()));
            QCOMPARE(label->Text(), QString::fromUtf8(InitialLabelText(id).data(),
                                                      InitialLabelText(id).size()));
            // An unset colour is different from one that equals the background: it shows that no
            // calculation has given the label a colour yet.
            QVERIFY(!label->Colour().has_value());
        }
        const QList<QPair<QString, QString>> fixed{
            {"Label6", "Wh"}, {"Label14", "W"}, {"Label_p", "Nm/s"}, {"Label4", "kg"},
            {"Label10", "°"}, {"Label2", "m"}, {"Label8", "km/h"}, {"Label16", "m²"},
            {"Label_vwu", "km/h (+Gegenwind,  -Rückenwind)"}};
        // The null check has to come first, since it leaves the test before the next line would
        // use a missing label.
        for (const auto& [name, text] : fixed) {
            QVERIFY2(Label(name) != nullptr, qPrintable(name));
            QCOMPARE(Label(name)->Text(), text);
        }
    }

    void startUpShowsWorkedExampleWithFocusOnBattery()
    {
        Open();
        // Texts and colours come in the order of ResultLabel, so a list can be compared whole and
        // one entry picked with Index. A label without a colour of its own reads as "-".
        const Readout shown = ReadResults(*form);
        QCOMPARE(shown.texts, kWorkedExample);
        QCOMPARE(shown.colours[Index(ResultLabel::reichweite)], QStringLiteral("clGreen"));
        QCOMPARE(shown.colours[Index(ResultLabel::leistung)], QStringLiteral("clGreen"));
        for (ResultLabel id : kAllResultLabels) {
            if (id != ResultLabel::reichweite && id != ResultLabel::leistung) {
                QCOMPARE(shown.colours[Index(id)], QStringLiteral("-"));
            }
        }
        // The focus is in the first box of the tab order, its text selected.
        QCOMPARE(QApplication::focusWidget(), form->Edit_akku);
        QCOMPARE(form->Edit_akku->selectedText(), QStringLiteral("500"));

        // The summary lines are painted in their colours.
        const QImage shot = Screenshot(*form);
        // The line share must be exactly 1.0 although letters cover part of the rectangle; the
        // plain share of the same area, checked next, stays below 0.95. The two measures are not
        // interchangeable for a label with text.
        QCOMPARE(LineColourShare(shot, form->Label_reichweite->geometry(), kGreen), 1.0);
        QCOMPARE(LineColourShare(shot, form->Label_leistung->geometry(), kGreen), 1.0);
        // The letters are drawn over the colour.
        QVERIFY(ColourShare(shot, form->Label_reichweite->geometry(), kGreen) < 0.95);
        // A label without a colour of its own shows the window's background.
        QCOMPARE(ColourShare(shot, form->Label_eakku->geometry(), kGreen), 0.0);
    }

    // Each row names one edit box, the text typed into it and three parallel lists: entry i of
    // labels, texts and colours belong together, so the lists must have equal length. A "-" as
    // colour means that the colour is not checked in this row, not that the label has none.
    void typedChangeRecalculates_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("colours");

        // 45 / 3.6 gives 12.5 m/s. At a rated power of 250 W, 546 W would be 218.4 %, so the
        // expected 219 % only fits a share taken from the power before it is rounded for display.
        QTest::newRow("speed 45 km/h")
            << "Edit_kmh" << "45"
            << QStringList{"Label_v", "Label_reichweite", "Label_leistung"}
            << QStringList{"v= 12.5 m/s", "Reichweite: 16.57 km",
                           "Leistung (Reibung+Luftwiderstand) Prw: 546 W (219%)"}
            << QStringList{"-", "clYellow", "clRed"};
        // 100 Wh are 360 kJ. Climbing takes 294 kJ (82 %) and the starts 154 kJ (43 %), together
        // more than the battery holds. The missing 25 % are split over friction and wind as -14 %
        // and -11 %, and the range turns negative and red.
        QTest::newRow("battery 100 Wh")
            << "Edit_akku" << "100"
            << QStringList{"Label_eakku", "Label_mue", "Label_eh", "Label_wa", "Label_wind",
                           "Label_reichweite"}
            << QStringList{"E= 360 kJ  (100 %)", "mue= 0.00873,  Fr= 8.6 N  (-14 %)  Pr= 48 W",
                           "Wh= 294 kJ  (82 %)", "Wa= 154 kJ  (43 %)",
                           "Fw= 6.9 N  (-11 %)  Pw= 39 W", "Reichweite: -5.715 km"}
            << QStringList{"-", "-", "-", "-", "-", "clRed"};
        // 100 kg x 9.81 x 3000 m gives 2943 kJ, which is 164 % of the 1800 kJ in the battery. The
        // share is not capped at 100 %.
        QTest::newRow("climb 3000 m")
            << "Edit_h" << "3000" << QStringList{"Label_eh", "Label_reichweite"}
            << QStringList{"Wh= 2943 kJ  (164 %)", "Reichweite: -83.67 km"}
            << QStringList{"-", "clRed"};
        // 20 km/h against a tail wind of 30 leaves an air speed of -10 km/h, so the wind force is
        // negative while its power still shows as 5 W. The shares of friction and wind, 94 % and
        // -19 %, again add up to the 75 % that climbing (16 %) and starting (9 %) leave over.
        QTest::newRow("tail wind 30 km/h")
            << "Edit_vwind" << "-30"
            << QStringList{"Label_mue", "Label_wind", "Label_reichweite", "Label_leistung"}
            << QStringList{"mue= 0.00873,  Fr= 8.6 N  (94 %)  Pr= 48 W",
                           "Fw= -1.7 N  (-19 %)  Pw= 5 W", "Reichweite: 198 km",
                           "Leistung (Reibung+Luftwiderstand) Prw: 52 W (21%)"}
            << QStringList{"-", "-", "clGreen", "clGreen"};
        // This row and the next enclose the limit between yellow and red: 86 W are 115 % of 75 W
        // and still yellow, but 116 % of 74 W and already red.
        QTest::newRow("rated power 75 W")
            << "Edit_pn" << "75" << QStringList{"Label_leistung"}
            << QStringList{"Leistung (Reibung+Luftwiderstand) Prw: 86 W (115%)"}
            << QStringList{"clYellow"};
        QTest::newRow("rated power 74 W")
            << "Edit_pn" << "74" << QStringList{"Label_leistung"}
            << QStringList{"Leistung (Reibung+Luftwiderstand) Prw: 86 W (116%)"}
            << QStringList{"clRed"};
        // An empty box counts as 0. The friction and wind lines show shares of the battery's
        // energy, which is 0 here, and they keep their previous text. The range is written as 0 km
        // in red, and the power line does not depend on the battery.
        QTest::newRow("battery emptied: details stay")
            << "Edit_akku" << ""
            << QStringList{"Label_eakku", "Label_fgewicht", "Label_mue", "Label_wind",
                           "Label_reichweite", "Label_leistung"}
            << QStringList{"E= 0 kJ  (100 %)", "F= 981 N", kWorkedExample[2], kWorkedExample[6],
                           "Reichweite: 0 km", kWorkedExample[8]}
            << QStringList{"-", "-", "-", "-", "clRed", "clGreen"};
        // One character that does not belong to a number makes the whole text count as 0; the
        // leading 0.5 is not used. Without friction only the wind force is left, so the range
        // grows from 87.15 to 194.6 km.
        QTest::newRow("friction angle with a degree sign reads as 0")
            << "Edit_wreib" << "0.5°" << QStringList{"Label_mue", "Label_reichweite"}
            << QStringList{"mue= 0,  Fr= 0.0 N  (0 %)  Pr= 0 W", "Reichweite: 194.6 km"}
            << QStringList{"-", "clGreen"};
        // The comma is accepted although the point is the separator in force, and gives the same
        // results as the initial angle.
        QTest::newRow("friction angle with a decimal comma")
            << "Edit_wreib" << "0,5" << QStringList{"Label_mue", "Label_reichweite"}
            << QStringList{kWorkedExample[2], kWorkedExample[7]} << QStringList{"-", "clGreen"};
    }

    // Opens a fresh window for the row, types the text and checks only the labels that the row
    // names.
    void typedChangeRecalculates()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, colours);
        Open();
        TypeInto(Edit(edit), typed);
        // The box must keep the text exactly as typed, even where it reads as 0 or uses the comma.
        QCOMPARE(Edit(edit)->text(), typed);
        for (qsizetype i = 0; i < labels.size(); ++i) {
            TLabel* label = Label(labels[i]);
            QVERIFY2(label != nullptr, qPrintable(labels[i]));
            QCOMPARE(label->Text(), texts[i]);
            if (colours[i] != QLatin1String("-")) {
                QCOMPARE(ColourName(label->Colour()), colours[i]);
                // The stored colour alone does not prove that the label was repainted, so the
                // picture is checked as well.
                QVERIFY2(LineColourShare(Screenshot(*form), label->geometry(),
                                         ColourByName(colours[i])) == 1.0,
                         qPrintable(labels[i] + " is not painted in " + colours[i]));
            }
        }
    }

    // Follows the speed label through single keystrokes, which shows that the calculation does not
    // wait for Enter or for the focus to leave the box.
    void everyKeystrokeRecalculatesAtOnce()
    {
        Open();
        QLineEdit* speed = form->Edit_kmh;
        speed->setFocus(Qt::TabFocusReason);
        // Focus gained by the Tab key selects the whole text. The first key below therefore
        // replaces "20" and leaves "4" (4 / 3.6 = 1.1 m/s), where otherwise it would be added to
        // the old number.
        QCOMPARE(speed->selectedText(), QStringLiteral("20"));
        QTest::keyClick(speed, Qt::Key_4); // overtypes the selection
        QCOMPARE(form->Label_v->Text(), QStringLiteral("v= 1.1 m/s"));
        QTest::keyClick(speed, Qt::Key_5);
        QCOMPARE(form->Label_v->Text(), QStringLiteral("v= 12.5 m/s"));
        QTest::keyClick(speed, Qt::Key_Backspace);
        QCOMPARE(form->Label_v->Text(), QStringLiteral("v= 1.1 m/s"));
        // Undo and paste are changes by the user too.
        QTest::keyClick(speed, Qt::Key_Z, Qt::ControlModifier);
        // Undo brings back the 5 that Backspace removed.
        QCOMPARE(speed->text(), QStringLiteral("45"));
        QCOMPARE(form->Label_v->Text(), QStringLiteral("v= 12.5 m/s"));
        QApplication::clipboard()->setText(QStringLiteral("20"));
        // Everything has to be selected first, so that the paste replaces 45 and does not insert
        // 20 into it.
        QTest::keyClick(speed, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(speed, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ReadResults(*form).texts, kWorkedExample);
    }

    void everyEditBoxRecalculates_data()
    {
        QTest::addColumn<int>("edit");
        for (EditId id : kAllEdits) {
            // The row name is built from data and size, because newRow expects text with a closing
            // zero. The index travels as a plain int and is turned back with kAllEdits[edit], so
            // the order of kAllEdits must agree with Index.
            QTest::newRow(QByteArray(EditName(id).data(), qsizetype(EditName(id).size()))) << Index(id);
        }
    }

    void everyEditBoxRecalculates()
    {
        // Edit_pn shares the battery's handler; every box must reach Calculate.
        QFETCH(int, edit);
        Open();
        const EditId id = kAllEdits[edit];
        // Retyping the same input gives the same results, so the labels are spoilt first. Any
        // label that the handler did not write would still show "x".
        for (ResultLabel label : kAllResultLabels) form->ResultLabelControl(label)->SetText("x");
        const QString same = form->EditBox(id)->text();
        TypeInto(form->EditBox(id), same);
        QCOMPARE(ReadResults(*form).texts, kWorkedExample);
    }

    // Qt reports a text set with setText as changed but not as edited by the user. Only the user's
    // edits may start the calculation, so tests that need new results type the text.
    void settingTextsByProgramDoesNotRecalculate()
    {
        Open();
        form->Label_fgewicht->SetText("x");
        form->Edit_kmh->setText("45");
        QCOMPARE(form->Label_fgewicht->Text(), QStringLiteral("x"));
        // Still 5.6 m/s, the result for 20 km/h, although the box now shows 45.
        QCOMPARE(form->Label_v->Text(), kWorkedExample[4]);
    }

    void tabOrderVisitsTheTenEditBoxesAndWraps()
    {
        Open();
        const QList<TEdit*> order{form->Edit_akku, form->Edit_pn,    form->Edit_m,
                                  form->Edit_wreib, form->Edit_h,    form->Edit_kmh,
                                  form->Edit_nstop, form->Edit_cw,   form->Edit_awind,
                                  form->Edit_vwind};
        // Any recalculation during the walk would overwrite this marker with the weight line.
        form->Label_fgewicht->SetText("marker");
        QCOMPARE(QApplication::focusWidget(), order[0]);
        for (int step = 1; step <= 10; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Step 10 gives index 0, so the last box must lead back to the first.
            TEdit* expected = order[step % 10];
            QCOMPARE(QApplication::focusWidget(), expected);
            QCOMPARE(expected->selectedText(), expected->text());
        }
        for (int step = 1; step <= 10; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            // Backwards, step 1 wraps from the first box to index 9, and step 10 arrives at index
            // 0 again.
            TEdit* expected = order[(10 - step) % 10];
            QCOMPARE(QApplication::focusWidget(), expected);
            QCOMPARE(expected->selectedText(), expected->text());
        }
        // Moving the focus calculates nothing.
        QCOMPARE(form->Label_fgewicht->Text(), QStringLiteral("marker"));
        for (TLabel* label : form->Client()->findChildren<TLabel*>()) {
            // Labels that take no focus cannot come between the edit boxes in the tab order.
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        }
    }

    void mouseClickPlacesTheCaret()
    {
        Open();
        TEdit* speed = form->Edit_kmh;
        // The click lands 4 pixels inside the right edge, to the right of the short text "20". The
        // caret therefore goes behind the second character, and unlike focus by Tab the click
        // selects nothing.
        QTest::mouseClick(speed, Qt::LeftButton, {}, QPoint(speed->width() - 4, speed->height() / 2));
        QCOMPARE(QApplication::focusWidget(), speed);
        QVERIFY(!speed->hasSelectedText());
        QCOMPARE(speed->cursorPosition(), 2);
    }

    // A QLineEdit takes 32767 characters unless told otherwise. Cut at that length, the text would
    // be zeros only and read as no stops; whole, it reads as 100 and gives the energy of the
    // worked example.
    void editBoxesTakeAnyTextOfAnyLength()
    {
        Open();
        // 40000 leading zeros, then the initial count of stops.
        const QString longText = QString(40000, u'0') + QStringLiteral("100");
        form->Label_wa->SetText("marker");
        QApplication::clipboard()->setText(longText);
        // The reason matters: Tab focus selects the old text, so the paste replaces it. Pasting
        // also makes the long text a single change.
        form->Edit_nstop->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->Edit_nstop, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form->Edit_nstop->text(), longText);
        QCOMPARE(form->Label_wa->Text(), kWorkedExample[5]);
    }

    void hintsOnExactlyTheTwelveLabels()
    {
        Open();
        QMap<QString, QString> expected;
        for (const auto& [name, hint] : kHints) expected.insert(name, hint);

        QList<QWidget*> everything = form->findChildren<QWidget*>();
        // findChildren leaves out the object it is called on, so the window itself is added by
        // hand.
        everything << form.get();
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
        // The loop cannot notice a label that does not exist or a name that is used twice; the
        // count does.
        QCOMPARE(withHint, 12);
    }

    void hintPopsUpWholeOnlyWhereSwitchedOn()
    {
        Open();
        // Sends the tooltip event straight to the widget, which avoids moving the mouse and
        // waiting for the hover delay. sendEvent returns only after the event is handled, so the
        // event may live on the stack.
        const auto hover = [](QWidget* w) {
            const QPoint at(w->width() / 2, w->height() / 2);
            QHelpEvent event(QEvent::ToolTip, at, w->mapToGlobal(at));
            QApplication::sendEvent(w, &event);
        };
        // Resting on the wind unit label, an edit box or a result line shows nothing.
        for (QWidget* w : std::initializer_list<QWidget*>{form->Label_vwu, form->Edit_akku,
                                                           form->Label_mue, form->Label6}) {
            // The silent controls have to come before the one with a hint, because a hint stays
            // visible for a while and would make this check fail.
            hover(w);
            QVERIFY2(!QToolTip::isVisible(), qPrintable(w->objectName()));
        }
        hover(form->Label_reichweite);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), kHints.last().second);
        // Fixes the length apart from kHints, so a text shortened in both the window and the table
        // is still noticed.
        QCOMPARE(QToolTip::text().size(), 182);
    }

    void layoutFollowsTheControlTable()
    {
        form = std::make_unique<TForm_pivek>();
        form->show();
        // Being exposed is enough for the geometry; the test does not need the focus.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The whole window at 192,124 and 605 x 402 (no frame offscreen).
        QCOMPARE(form->frameGeometry(), QRect(192, 124, 605, 402));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(form->windowFlags() & Qt::WindowMaximizeButtonHint);

        struct Place { const char* name; int x; int y; };
        // Edit boxes 49 x 21; left-aligned labels by their left edge.
        const Place edits[] = {{"Edit_akku", 180, 20}, {"Edit_pn", 180, 48}, {"Edit_m", 180, 76},
                               {"Edit_wreib", 180, 104}, {"Edit_h", 180, 132}, {"Edit_kmh", 180, 160},
                               {"Edit_nstop", 180, 188}, {"Edit_cw", 180, 216},
                               {"Edit_awind", 180, 244}, {"Edit_vwind", 180, 272}};
        for (const Place& p : edits) {
            QCOMPARE(Edit(p.name)->geometry(), QRect(p.x, p.y, 49, 21));
        }
        const Place labels[] = {
            {"Label6", 236, 24},   {"Label_eakku", 284, 24},   {"Label14", 236, 52},
            {"Label_p", 284, 52},  {"Label4", 236, 80},        {"Label_fgewicht", 284, 80},
            {"Label10", 236, 108}, {"Label_mue", 284, 108},    {"Label2", 236, 136},
            {"Label_eh", 284, 136}, {"Label8", 236, 164},      {"Label_v", 284, 164},
            {"Label_wa", 284, 192}, {"Label_wind", 284, 244},  {"Label16", 236, 248},
            {"Label_vwu", 236, 276}, {"Label_leistung", 24, 304}, {"Label_reichweite", 80, 332}};
        for (const Place& p : labels) {
            QCOMPARE(Label(p.name)->pos(), QPoint(p.x, p.y));
        }
        // Input labels end 4 pixels left of their edit box, 4 pixels lower.
        for (EditId id : kAllEdits) {
            TLabel* label = form->InputLabel(id);
            // The right edge is fixed at 180 - 4 = 176 while the left edge follows the width of
            // the text. The left edge depends on the font, so it is not given as a number.
            QCOMPARE(label->x() + label->width(), 176);
            QCOMPARE(label->y(), form->EditBox(id)->y() + 4);
        }
        // The longest caption grows to the left.
        QVERIFY(form->Label_kmh->x() < form->Label_akku->x());
        // The longest caption must still begin inside the client area.
        QVERIFY(form->Label_kmh->x() >= 0);
    }

    void labelsFitTheirTextInTheirFont()
    {
        Open();
        // QFontInfo tells which font was really chosen, whereas QFont only repeats the request.
        // Three families are allowed because the choice depends on what the machine has installed.
        const QFontInfo windowFont(form->font());
        QVERIFY2(QStringList({"MS Sans Serif", "Liberation Sans", "DejaVu Sans"})
                     .contains(windowFont.family()),
                 qPrintable(windowFont.family()));
        QCOMPARE(windowFont.pixelSize(), 11);
        QVERIFY(!windowFont.bold());
        for (TLabel* summary : {form->Label_leistung, form->Label_reichweite}) {
            const QFontInfo info(summary->font());
            QCOMPARE(info.pixelSize(), 16);
            QVERIFY(info.bold());
            QCOMPARE(info.family(), windowFont.family());
        }
        for (TLabel* label : form->Client()->findChildren<TLabel*>()) {
            const QFontMetrics metrics(label->font());
            // No margin is allowed in either direction. Opening the window has already run the
            // calculation, so the result lines must have been resized to their new texts.
            QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(label->Text()), metrics.height()));
        }
    }

    void emptyPowerLineIsABlankSizedBlockInItsOldColour()
    {
        Open();
        // With a rated power of 0 there is no share to show, and the power line becomes empty.
        TypeInto(form->Edit_pn, QStringLiteral("0"));
        TLabel* power = form->Label_leistung;
        QCOMPARE(power->Text(), QString());
        const QFontMetrics metrics(power->font());
        // The empty label is measured as one space. That keeps it wider than zero, so its coloured
        // block can still be seen.
        QCOMPARE(power->size(), QSize(metrics.horizontalAdvance(u' '), metrics.height()));
        QVERIFY(power->width() > 0);
        QCOMPARE(power->pos(), QPoint(24, 304));
        QCOMPARE(ColourName(power->Colour()), QStringLiteral("clGreen"));
        // No letters cover the block, so here even the plain share reaches 1.0.
        QCOMPARE(ColourShare(Screenshot(*form), power->geometry(), kGreen), 1.0);

        // Red before emptying stays red.
        TypeInto(form->Edit_pn, QStringLiteral("10"));
        QCOMPARE(ColourName(power->Colour()), QStringLiteral("clRed"));
        // An empty box acts like a typed 0: the text goes, and the colour of the last line shown
        // stays.
        TypeInto(form->Edit_pn, QString());
        QCOMPARE(power->Text(), QString());
        QCOMPARE(ColourShare(Screenshot(*form), power->geometry(), kRed), 1.0);
    }

    // Marks the range label and looks whether each kind of activation overwrites the marker.
    // Coming back from a foreign window, restoring and resizing must leave it alone; coming back
    // from another TForm must not.
    void activationRecalculatesOnlyWhenAnotherFormHeldTheFocus()
    {
        Open();
        const auto mark = [this] { form->Label_reichweite->SetText("marker"); };
        const auto marked = [this] { return form->Label_reichweite->Text() == "marker"; };

        // Another program's window takes the focus and gives it back.
        mark();
        // A plain QWidget is no TForm and so stands in for a window of another program.
        QWidget stranger;
        stranger.setWindowTitle("another program");
        stranger.show();
        stranger.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&stranger));
        QVERIFY(!form->isActiveWindow());
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QVERIFY(marked());
        // Hidden so that it cannot take the activation again in the steps that follow.
        stranger.hide();

        // Minimising, restoring and resizing.
        form->showMinimized();
        // Runs the event loop for a moment, so that the minimising is handled before the window is
        // restored.
        QTest::qWait(20);
        form->showNormal();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->resize(400, 300);
        QTest::qWait(20);
        form->resize(605, 402);
        QVERIFY(marked());

        // Another form of this program held the focus: the activation runs
        // the recalculation again.
        TForm other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Losing the focus to the other form calculates nothing; the recalculation belongs to the
        // return.
        QVERIFY(marked());
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(form->Label_reichweite->Text(), kWorkedExample[7]);
    }

    // Each row stops one character short of the overflow, so a single keystroke causes it. The
    // first types 1e300, whose square near 1e600 exceeds a double but must raise no box; a 0 makes
    // it 1e3000, whose square passes the limit of extended precision near 1e4932. In the second,
    // the last 0 turns a mass of 10 into 100 kg.
    void overflowShowsTheErrorBoxAndTheWindowGoesOn_data()
    {
        QTest::addColumn<QStringList>("setup");   // edit box, text, edit box, text, ...
        QTest::addColumn<QString>("edit");        // typed into last
        QTest::addColumn<QString>("before");      // its text before the failing keystroke
        QTest::addColumn<QString>("last");        // the failing keystroke
        QTest::addColumn<QStringList>("written"); // what the failing run wrote, label by label

        // The model fails at the square of the speed: no label is written.
        QTest::newRow("speed 1e3000 km/h")
            << QStringList{} << "Edit_kmh" << "1e300" << "0" << QStringList{};
        // A battery that holds next to nothing: the readout writes the battery
        // and weight lines, then the friction share overflows.
        QTest::newRow("mass 100 kg with a battery of 1e-4929 Wh")
            << QStringList{"Edit_m", "10", "Edit_akku", "1e-4929"} << "Edit_m" << "10" << "0"
            << QStringList{"E= 0 kJ  (100 %)", "F= 981 N"};
    }

    void overflowShowsTheErrorBoxAndTheWindowGoesOn()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, edit);
        QFETCH(QString, before);
        QFETCH(QString, last);
        QFETCH(QStringList, written);
        Open();
        // Must exist before the failing keystroke. The error box is modal, so the keystroke does
        // not return until something closes the box.
        BoxCloser closer;
        // Setup goes in pairs of box and text, in the given order. The mass is lowered to 10
        // before the battery gets its tiny value, because 100 kg with that battery would overflow
        // already here.
        for (qsizetype i = 0; i + 1 < setup.size(); i += 2) TypeInto(Edit(setup[i]), setup[i + 1]);
        TypeInto(Edit(edit), before);
        QVERIFY(closer.boxes().empty());
        const Readout lastGood = ReadResults(*form);

        Readout whileOpen;
        // Takes the readings while the box is still on the screen, to be compared with those after
        // it is closed.
        closer.whileOpen = [&] { whileOpen = ReadResults(*form); };
        QTest::keyClicks(Edit(edit), last);

        QCOMPARE(closer.boxes().size(), size_t(1));
        const ShownBox& box = closer.boxes().front();
        QCOMPARE(box.text, QStringLiteral("Gleitkommaüberlauf."));
        // The title is that of the application, taken from the name of the program file, so
        // renaming the test program changes this text.
        QCOMPARE(box.title, QStringLiteral("tst_mainwindow"));
        QCOMPARE(box.title, TApplication::Title());
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(box.modal);

        // The edit keeps what was typed; the labels keep what the interrupted
        // run wrote, and closing the box calculated nothing.
        QCOMPARE(Edit(edit)->text(), before + last);
        const Readout after = ReadResults(*form);
        QCOMPARE(after, whileOpen);
        // The readout writes the labels in order, so an interrupted run leaves new texts at the
        // front and the last good ones behind. In the second row, labels 0 and 1 are new and 2 to
        // 8 are unchanged.
        for (int i = 0; i < kResultLabelCount; ++i) {
            if (i < written.size()) {
                QCOMPARE(after.texts[i], written[i]);
            } else {
                QCOMPARE(after.texts[i], lastGood.texts[i]);
                QCOMPARE(after.colours[i], lastGood.colours[i]);
            }
        }
        QVERIFY(form->isVisible());

        // The window goes on working: back to the initial inputs, the box
        // set up last first.
        QStringList restore{edit};
        // Prepending reverses the setup. In the second row the order becomes Edit_akku, Edit_m,
        // Edit_m: the battery has to be normal again before the mass returns to 100, or a second
        // box would appear. Restoring the mass twice changes nothing.
        for (qsizetype i = 0; i + 1 < setup.size(); i += 2) restore.prepend(setup[i]);
        for (const QString& name : restore) {
            const EditId id = IdOf(name);
            TypeInto(Edit(name), QString::fromUtf8(InitialEditText(id).data(),
                                                   qsizetype(InitialEditText(id).size())));
        }
        QCOMPARE(ReadResults(*form).texts, kWorkedExample);
        // Still one box, so restoring the inputs raised no further error.
        QCOMPARE(closer.boxes().size(), size_t(1));
    }

    // The rows fix the rule: drop the folder, cut at the first full stop, keep the first letter as
    // it is and put the rest in lower case.
    void applicationTitleFollowsTheProgramFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("program") << "/usr/local/bin/pivek" << "pivek";
        QTest::newRow("upper case with extension") << "PIVEK.EXE" << "Pivek";
        QTest::newRow("capital first letter") << "/usr/bin/Pivek" << "Pivek";
        QTest::newRow("cut at the first full stop") << "/opt/pivek.tar.gz" << "pivek";
        // Shows the order of the steps: cutting at the full stop before dropping the folder would
        // stop inside "v1.2". The small first letter is not raised to a capital.
        QTest::newRow("full stop in a folder") << "/opt/v1.2/pIVEK" << "pivek";
        // Lower case must work beyond ASCII, and a leading umlaut keeps its capital like any other
        // letter.
        QTest::newRow("umlaut") << "/x/ÜBERSCHLAG" << "Überschlag";
    }

    void applicationTitleFollowsTheProgramFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        // Needs no window; cleanup then only resets an empty pointer.
        QCOMPARE(TApplication::TitleFromFileName(file), title);
    }

    void smallWindowScrollsToEveryControl()
    {
        Open();
        form->Label_fgewicht->SetText("F= 981 N");
        // Positions are relative to the client area, so neither a smaller window nor scrolling may
        // change them.
        const QRect editBefore = form->Edit_vwind->geometry();
        form->resize(300, 200);
        // The scroll bars follow the new size through events, so the check is repeated until they
        // appear.
        QTRY_VERIFY(form->horizontalScrollBar()->isVisible());
        QVERIFY(form->verticalScrollBar()->isVisible());
        QRect extent;
        for (QWidget* w : form->Client()->findChildren<QWidget*>()) extent |= w->geometry();
        // The largest scroll value plus the visible width is the full width that can be reached.
        // QRect::right() is the last pixel inside, hence the + 1 to compare it with a width; the
        // height below works the same way.
        QVERIFY(form->horizontalScrollBar()->maximum() + form->viewport()->width() >=
                extent.right() + 1);
        QVERIFY(form->verticalScrollBar()->maximum() + form->viewport()->height() >=
                extent.bottom() + 1);
        QCOMPARE(form->Edit_vwind->geometry(), editBefore);
        // Scrolled to the end, the range line is in view.
        form->verticalScrollBar()->setValue(form->verticalScrollBar()->maximum());
        const QPoint inView = form->Label_reichweite->mapTo(form->viewport(), QPoint(0, 0));
        QVERIFY(form->viewport()->rect().contains(inView));

        form->resize(605, 402);
        QTRY_VERIFY(!form->horizontalScrollBar()->isVisible());
        QVERIFY(!form->verticalScrollBar()->isVisible());
        QCOMPARE(ReadResults(*form).texts, kWorkedExample);
    }

    // Plants a separator that differs from the regional one, then announces a change of locale.
    // The regional point must come back, but labels already written keep their text until the next
    // calculation.
    void regionalSeparatorIsReadAgainWhenAnnounced()
    {
        Open();
        // The separator is held outside the window, so a new window would not reset it. The
        // announcement below puts the point back for whatever runs afterwards.
        SetDecimalSeparator("#");
        TypeInto(form->Edit_kmh, QStringLiteral("20"));
        QCOMPARE(form->Label_v->Text(), QStringLiteral("v= 5#6 m/s"));
        QEvent changed(QEvent::LocaleChange);
        QApplication::sendEvent(qApp, &changed);
        QCOMPARE(QString::fromStdString(DecimalSeparator()), QStringLiteral("."));
        // The next recalculation shows the regional separator again.
        QCOMPARE(form->Label_v->Text(), QStringLiteral("v= 5#6 m/s"));
        TypeInto(form->Edit_kmh, QStringLiteral("20"));
        QCOMPARE(form->Label_v->Text(), QStringLiteral("v= 5.6 m/s"));
    }
};

// The window needs a TApplication, so main is written out where Qt's ready-made test main would
// create its own application object. The application is built first and destroyed last, after the
// test object and any window it still holds.
int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
