// The window's work per keystroke, timed with QBENCHMARK: from the key press
// in the speed box (or from its change event) to the result labels holding
// their new texts. Painting is not included; it happens later, once per
// frame. Runs on the offscreen platform unless QT_QPA_PLATFORM says
// otherwise.

#include <QTest>

#include "calculate.h"
#include "floatmode.h"
#include "memorywindow.h"
#include "modelstate.h"
#include "piveku.h"
#include "qtwindowsystem.h"

using namespace pivek;

namespace {

// The label texts that the in-memory window gets from the form's current edit
// texts: what the form's labels must show after a recalculation.
std::array<QString, kResultLabelCount> ExpectedLabels(const TForm_pivek& form)
{
    MemoryWindow window;
    for (EditId id : kAllEdits) window.edit(id) = form.EditBox(id)->Text();
    ModelState model;
    Calculate(model, window);
    std::array<QString, kResultLabelCount> texts;
    for (ResultLabel id : kAllResultLabels)
        texts[Index(id)] = QString::fromStdString(window.label(id));
    return texts;
}

void CheckLabels(const TForm_pivek& form)
{
    const auto expected = ExpectedLabels(form);
    for (ResultLabel id : kAllResultLabels) {
        QCOMPARE(qtwindow::WidgetOf(*form.ResultLabelControl(id))->Text(), expected[Index(id)]);
    }
}

} // namespace

class KeystrokeBenchmark : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        form_ = new TForm_pivek;
        form_->Show();
        QVERIFY(QTest::qWaitForWindowExposed(qtwindow::WidgetOf(*form_)));
        speed_ = qtwindow::WidgetOf(*form_->Edit_kmh);
        // The speed box holds "2"; the benchmarks type a 5 behind it and
        // delete it again, one recalculation per keystroke.
        speed_->setFocus();
        speed_->setText("2");
        speed_->setCursorPosition(1);
    }

    void cleanupTestCase()
    {
        delete form_;
        form_ = nullptr;
    }

    // Key press to label texts: the edit box's own handling of the key, its
    // change event and the recalculation.
    void typeDigitInSpeedBox()
    {
        bool digit = true;
        QBENCHMARK
        {
            QTest::keyClick(speed_, digit ? Qt::Key_5 : Qt::Key_Backspace);
            digit = !digit;
        }
        if (!digit) QTest::keyClick(speed_, Qt::Key_Backspace);
        QTest::keyClick(speed_, Qt::Key_5);
        QCOMPARE(speed_->text(), QString("25"));
        CheckLabels(*form_);
        QTest::keyClick(speed_, Qt::Key_Backspace);
    }

    // The change event alone: what the speed box's handler does once the text
    // has changed.
    void speedChangeEvent()
    {
        bool digit = true;
        QBENCHMARK
        {
            form_->Edit_kmh->SetText(digit ? "25" : "2"); // fires no event
            form_->Edit_kmhChange(form_->Edit_kmh);
            digit = !digit;
        }
        form_->Edit_kmhChange(form_->Edit_kmh);
        CheckLabels(*form_);
    }

  private:
    TForm_pivek* form_ = nullptr;
    QLineEdit* speed_ = nullptr;
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    SetExtendedFloatMode();
    TApplication application(argc, argv);
    KeystrokeBenchmark benchmark;
    return QTest::qExec(&benchmark, argc, argv);
}

#include "bench_keystroke.moc"
