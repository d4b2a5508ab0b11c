// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/measure/measureopener.h"

#include <QAbstractButton>

namespace asserv {

MeasureOpener::MeasureOpener(QAbstractButton* button, StudyOrder order, QWidget* windowParent, QChar decimalPoint)
    : QObject(button), order_(order), windowParent_(windowParent), decimalPoint_(decimalPoint)
{
    connect(button, &QAbstractButton::clicked, this, &MeasureOpener::open);
}

void MeasureOpener::setCorrectionHandler(MeasureWindow::CorrectionHandler handler)
{
    correctionHandler_ = std::move(handler);
    if (window_) window_->setCorrectionHandler(correctionHandler_);
}

void MeasureOpener::open()
{
    if (!window_) {
        window_ = new MeasureWindow(order_, windowParent_, decimalPoint_);
        window_->setCorrectionHandler(correctionHandler_);
    }
    window_->open();
}

bool MeasureOpener::openFile(const QString& path)
{
    open();
    return window_->openFile(path);
}

} // namespace asserv
