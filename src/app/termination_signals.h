#pragma once

// SIGTERM, SIGINT and SIGHUP (a `kill`, Ctrl+C, a closed terminal, the end of a login) as an
// ordinary Qt signal, delivered by the event loop, so that the program can end the way File >
// Exit ends it. The handler only writes the signal's number into a socket pair, the one thing a
// handler may safely do; the event loop reads it, also from inside a plot or tool loop, which
// handles events while it runs.

#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace qv {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers, except for a signal that is ignored (as nohup leaves SIGHUP). One
    // object at a time; the destructor puts back what was there.
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // Whether the handlers are in place (a socket pair could be made).
    bool active() const { return notifier_ != nullptr; }

signals:
    // Once for each signal that arrived. A second signal of the same kind is no longer caught:
    // it ends the program at once, for a program that does not end by itself.
    void received(int signal);

private:
    void ReadPending();

    int fds_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    struct sigaction previous_[3] = {};
};

}  // namespace qv
