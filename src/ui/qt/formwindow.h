// The form on Qt: a top-level scroll area over the client area that holds
// its controls, sized as the component says, with its first frame held back
// until it shows the results.
#pragma once

#include <QRect>
#include <QScrollArea>
#include <QWidget>

#include "firstframe.h"
#include "toolkit.h"
#include "windowsystem.h"

namespace pivek::qtwindow {

class Announcement;

// The area of a form that holds its controls. Its minimum size is the area
// that the form's component gives, so the form's scroll bars reach that far.
class FormClient : public QWidget {
    Q_OBJECT
  public:
    explicit FormClient(QWidget* parent);
};

class Form : public QScrollArea, public FormPeer {
    Q_OBJECT
  public:
    explicit Form(TForm& owner);

    // The widget that the controls are placed on.
    FormClient* Client() const { return client_; }

    void SetName(std::string_view name) override;
    void SetTitle(std::string_view title) override;
    void SetOuterBounds(const WindowBounds& bounds) override;
    double DensityRatio() override { return densityRatio_; }
    int TextHeight(const FontStyle& font) override;
    void SetWindowFont(const FontStyle& font) override;
    std::unique_ptr<LabelPeer> CreateLabel(TLabel& label) override;
    std::unique_ptr<EditPeer> CreateEdit(TEdit& edit) override;
    void SetScrollArea(const AreaSize& area) override;
    void Show() override;
    void Announce(std::string_view text) override;

    // The last announcement, for tests.
    const Announcement* LastAnnouncement() const { return announcement_; }

  protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    void FitOuterSize();
    // The scroll bars for the area the controls take.
    void UpdateScrollBars();

    TForm& owner_;
    FormClient* client_;
    Announcement* announcement_ = nullptr;
    QRect outer_;
    bool outerFitted_ = false;
    double densityRatio_ = 1.0;
    // Show was called: the scroll bars follow the controls from then on.
    bool shown_ = false;
    // Started by Show, released by the first activation.
    FirstFrameHold firstFrame_;
};

// The Qt widget behind a form, for tests and tools.
Form* WidgetOf(const TForm& form);

} // namespace pivek::qtwindow
