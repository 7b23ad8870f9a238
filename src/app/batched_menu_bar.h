#pragma once

// The main window's menu bar, which can take many changes of its menus as one. Qt's menu bar
// measures every menu's title again and registers every mnemonic again at each change of any
// of its menus; the interface lock enables or disables all six at once, on every plot run. While
// a Batch lasts, the bar's own handling of changed menus waits, and runs once when the batch
// ends, with every menu in its final state. A batch must not last across a yield to the event
// loop. A native menu bar (one the platform shows) takes every change as it comes.

#include <QMenuBar>

class QAction;

namespace qv {

class BatchedMenuBar : public QMenuBar {
public:
    explicit BatchedMenuBar(QWidget* parent = nullptr) : QMenuBar(parent) {}

    class Batch {
    public:
        explicit Batch(BatchedMenuBar* bar);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        BatchedMenuBar* bar_;
    };

protected:
    void actionEvent(QActionEvent* event) override;

private:
    bool batching_ = false;
    QAction* changed_ = nullptr;  // a menu changed during the batch
};

}  // namespace qv
