// The window under German regional settings: displayed numbers carry the
// decimal comma, typed numbers may use the comma or the point. Runs on the
// offscreen platform with LC_ALL=de_DE.UTF-8.

#include <QTest>

#include <memory>

#include "uitest.h"
#include "utilstr.h"

using namespace pivek;
using namespace pivek::uitest;

// Each test gets a fresh window, types into its speed box or reads its labels, and compares what
// it shows with the same calculation run on an in-memory window. Both sides format with one shared
// decimal separator, so agreement alone could hide a wrong one; the tests therefore also look for
// the comma or point itself. That separator outlives the window, so a test that changes it has to
// bring the comma back.
class TestRegionalSettings : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm_pivek> form;

    QString SpeedLine() const { return WidgetOf(*form->Label_v)->Text(); }
    QLineEdit* SpeedBox() const { return WidgetOf(*form->Edit_kmh); }

  private slots:
    void init()
    {
        form = std::make_unique<TForm_pivek>();
        form->Show();
        // The first activation runs the calculation, so the labels hold results only from here on.
        QVERIFY(QTest::qWaitForWindowActive(WidgetOf(*form), kDeadlineMs));
    }
    void cleanup() { form.reset(); }

    void separatorComesFromTheRegionalSettings()
    {
        QCOMPARE(QString::fromStdString(DecimalSeparator()), QStringLiteral(","));
    }

    void workedExampleShowsDecimalCommas()
    {
        // The calculation's texts with the regional separator: decimal commas.
        const QStringList expected = WorkedExample();
        // Without this, texts that had no decimals at all would pass the next check.
        QVERIFY(expected[Index(ResultLabel::v)].contains(u','));
        QVERIFY(!expected.join(QString()).contains(u'.'));
        QCOMPARE(ReadResults(*form).texts, expected);
    }

    void typedCommaAndPointBothRead_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("same"); // typed differently, read the same
        QTest::newRow("comma") << "12,6"
                               << "12.6";
        QTest::newRow("point") << "12.6"
                               << "12,6";
        QTest::newRow("45") << "45"
                            << "45";
    }

    void typedCommaAndPointBothRead()
    {
        QFETCH(QString, typed);
        QFETCH(QString, same);
        Mirror expected;
        TypeInto(SpeedBox(), typed);
        expected.Type(EditId::kmh, typed);
        QCOMPARE(SpeedLine(), expected.Text(ResultLabel::v));
        // A new Mirror starts from the initial inputs, so nothing from the first spelling carries
        // over.
        Mirror other;
        other.Type(EditId::kmh, same);
        QCOMPARE(SpeedLine(), other.Text(ResultLabel::v));
    }

    void announcedChangeReadsTheSettingsAgain()
    {
        SetDecimalSeparator(".");
        Mirror withPoint;
        TypeInto(SpeedBox(), QStringLiteral("45"));
        withPoint.Type(EditId::kmh, QStringLiteral("45"));
        QVERIFY(withPoint.Text(ResultLabel::v).contains(u'.'));
        QCOMPARE(SpeedLine(), withPoint.Text(ResultLabel::v));
        QEvent changed(QEvent::LocaleChange);
        // sendEvent returns after the event is handled, so the next keystroke already formats with
        // the comma.
        QApplication::sendEvent(qApp, &changed);
        Mirror withComma;
        // Retyping the same 45 still recalculates, because the text passes through "4" first.
        TypeInto(SpeedBox(), QStringLiteral("45"));
        withComma.Type(EditId::kmh, QStringLiteral("45"));
        QVERIFY(withComma.Text(ResultLabel::v).contains(u','));
        QCOMPARE(SpeedLine(), withComma.Text(ResultLabel::v));
    }
};

int main(int argc, char** argv)
{
    // Declared before the test object, so it outlives any window the test holds.
    TApplication app(argc, argv);
    TestRegionalSettings test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_regionalsettings.moc"
