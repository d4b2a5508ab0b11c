// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/measure/measureopener.h"

namespace asserv {

// Builds a MeasureWindow through a factory lambda that reads correctionHandler_ when it runs, so a
// handler set before the first opening reaches the new window, while a later one is also passed to
// the window already built.
MeasureOpener::MeasureOpener(QAbstractButton* button, StudyOrder order, QWidget* windowParent, QChar decimalPoint)
    : WindowOpener(button, [this, order, windowParent, decimalPoint] {
          auto* window = new MeasureWindow(order, windowParent, decimalPoint);
          window->setCorrectionHandler(correctionHandler_);
          return window;
      })
{
}

void MeasureOpener::setCorrectionHandler(MeasureWindow::CorrectionHandler handler)
{
    correctionHandler_ = std::move(handler);
    if (window()) window()->setCorrectionHandler(correctionHandler_);
}

bool MeasureOpener::openFile(const QString& path) { return open()->openFile(path); }

} // namespace asserv
