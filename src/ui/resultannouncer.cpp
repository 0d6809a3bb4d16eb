/*
 * Builds the spoken text and decides when it is read out. Each change by the user restarts the
 * timer. When it runs out, the results of that moment are fetched and compared with heard_, so a
 * value changed and changed back within the pause stays unspoken.
 */
#include "resultannouncer.h"

#include <utility>

namespace pivek {

namespace {

void AppendLine(std::string& text, SpokenLine line)
{
    if (!text.empty()) text += ' ';
    text += line.text;
    if (!line.colourWords.empty()) {
        text += ", ";
        text += line.colourWords;
    }
    text += '.';
}

} // namespace

std::string ResultAnnouncement(SpokenLine range, SpokenLine power)
{
    std::string text;
    AppendLine(text, range);
    if (!power.text.empty()) AppendLine(text, power);
    return text;
}

ResultAnnouncer::ResultAnnouncer(std::function<std::string()> current,
                                 std::function<void(std::string_view)> announce)
    : current_(std::move(current)), announce_(std::move(announce))
{
    pause_.SetInterval(kAnnouncementPauseMs);
    pause_.OnTimer = [this](TObject*) { PauseEnded(); };
}

void ResultAnnouncer::Shown()
{
    pause_.Stop();
    heard_ = current_();
}

void ResultAnnouncer::Changed()
{
    pause_.Start();
}

void ResultAnnouncer::Failed()
{
    pause_.Stop();
    // An empty heard_ equals no text, not even an empty one.
    heard_.reset();
}

void ResultAnnouncer::PauseEnded()
{
    std::string text = current_();
    if (heard_ == text) return;
    announce_(text);
    heard_ = std::move(text);
}

} // namespace pivek
