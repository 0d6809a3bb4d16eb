/*
 * Fills the in-memory window with its start-up texts and no label colours, at construction and on
 * each Reset.
 */
#include "memorywindow.h"

namespace pivek {

MemoryWindow::MemoryWindow()
{
    Reset();
}

void MemoryWindow::Reset()
{
    for (EditId id : kAllEdits) edits[Index(id)].assign(InitialEditText(id));
    for (ResultLabel id : kAllResultLabels) {
        labels[Index(id)].assign(InitialLabelText(id));
        colours[Index(id)].reset();
    }
}

} // namespace pivek
