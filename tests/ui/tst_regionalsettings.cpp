// The window under German regional settings: displayed numbers carry the
// decimal comma, typed numbers may use the comma or the point. Runs on the
// offscreen platform with LC_ALL=de_DE.UTF-8.

#include <QTest>

#include <memory>

#include "uitest.h"
#include "utilstr.h"

using namespace uitest;

// Checks the decimal separator from the settings through to the labels: a fresh window is opened,
// text is typed into its speed box, and the result labels are compared as exact strings. QTest
// calls init() and cleanup() around each test function and each data row, so no typed text carries
// over. The separator is set apart from the window, so replacing the form does not reset it.
class TestRegionalSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm_pivek> form;

private slots:
    void init()
    {
        form = std::make_unique<TForm_pivek>();
        form->show();
        form->activateWindow();
        // setFocus() in TypeInto gives a box the keyboard focus only once its window is active.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void separatorComesFromTheRegionalSettings()
    {
        QCOMPARE(QString::fromStdString(DecimalSeparator()), QStringLiteral(","));
    }

    void workedExampleShowsDecimalCommas()
    {
        // Nothing is typed first, so these are the results for the values the window opens with,
        // in ResultLabel order.
        const QStringList expected{
            "E= 1800 kJ  (100 %)",
            "F= 981 N",
            "mue= 0,00873,  Fr= 8,6 N  (41 %)  Pr= 48 W",
            "Wh= 294 kJ  (16 %)",
            "v= 5,6 m/s",
            "Wa= 154 kJ  (9 %)",
            "Fw= 6,9 N  (34 %)  Pw= 39 W",
            "Reichweite: 87,15 km",
            "Leistung (Reibung+Luftwiderstand) Prw: 86 W (34%)",
        };
        QCOMPARE(ReadResults(*form).texts, expected);
    }

    void typedCommaAndPointBothRead_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("speed");
        // 12.6 / 3.6 = 3.5; reading only the 12 before the separator would show 3,3.
        QTest::newRow("comma") << "12,6" << "v= 3,5 m/s";
        QTest::newRow("point") << "12.6" << "v= 3,5 m/s";
        QTest::newRow("45") << "45" << "v= 12,5 m/s";
    }

    void typedCommaAndPointBothRead()
    {
        QFETCH(QString, typed);
        QFETCH(QString, speed);
        TypeInto(form->Edit_kmh, typed);
        QCOMPARE(form->Label_v->Text(), speed);
    }

    void announcedChangeReadsTheSettingsAgain()
    {
        // Differs from the German setting, so the later return of the comma must come from the
        // event.
        SetDecimalSeparator(".");
        TypeInto(form->Edit_kmh, QStringLiteral("45"));
        QCOMPARE(form->Label_v->Text(), QStringLiteral("v= 12.5 m/s"));
        QEvent changed(QEvent::LocaleChange);
        QApplication::sendEvent(qApp, &changed);
        // Typing again makes the window write the label anew; 45 / 3.6 = 12.5 needs no separator
        // in the input.
        TypeInto(form->Edit_kmh, QStringLiteral("45"));
        QCOMPARE(form->Label_v->Text(), QStringLiteral("v= 12,5 m/s"));
    }
};

int main(int argc, char** argv)
{
    // Qt needs the application object before init() creates the first widget.
    TApplication app(argc, argv);
    TestRegionalSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_regionalsettings.moc"
