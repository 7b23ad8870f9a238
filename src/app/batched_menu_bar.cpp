#include "app/batched_menu_bar.h"

#include <QActionEvent>

namespace qv {

BatchedMenuBar::Batch::Batch(BatchedMenuBar* bar) : bar_(bar) {
    if (bar_ != nullptr && !bar_->batching_ && !bar_->isNativeMenuBar()) {
        bar_->batching_ = true;
    } else {
        bar_ = nullptr;  // nested, native or no bar: changes go through as they come
    }
}

// One change handled stands for all: the bar lays out and registers every menu afresh.
BatchedMenuBar::Batch::~Batch() {
    if (bar_ == nullptr) return;
    bar_->batching_ = false;
    QAction* changed = bar_->changed_;
    bar_->changed_ = nullptr;
    if (changed == nullptr || !bar_->actions().contains(changed)) return;
    QActionEvent event(QEvent::ActionChanged, changed);
    bar_->QMenuBar::actionEvent(&event);
}

void BatchedMenuBar::actionEvent(QActionEvent* event) {
    if (batching_ && event->type() == QEvent::ActionChanged) {
        changed_ = event->action();
        return;
    }
    QMenuBar::actionEvent(event);
}

}  // namespace qv
