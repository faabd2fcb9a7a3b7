#include "link/qt/QtLink.h"

#include "link/LinkTexts.h"
#include "support/qt/Latin1.h"

#include <algorithm>

namespace tavin {

QtLink::QtLink(QObject* parent)
    : QObject(parent), link_(*this), portControl_(link_, device_, *this) {
    xmitReplyTimer_.setObjectName("XmitReplyTimer");
    commTimer_.setObjectName("CommTimer");
    for (QTimer* t : {&xmitReplyTimer_, &commTimer_}) {
        t->setTimerType(Qt::PreciseTimer);
        t->setSingleShot(false);
    }
    xmitReplyTimer_.setInterval(kXmitReplyInitialMs);
    commTimer_.setInterval(kCommInitialMs);
    connect(&xmitReplyTimer_, &QTimer::timeout, this, [this] {
        EventScope scope(*this);
        link_.XmitReplyTimerTimer();
        PullBytes();
    });
    connect(&commTimer_, &QTimer::timeout, this, [this] {
        EventScope scope(*this);
        // Bytes that wait in the port count as heard before the pump judges
        // a time-out (a slow event loop may run the tick first).
        PullBytes();
        link_.CommTimerTimer();
    });
    connect(&device_.Port(), &QSerialPort::readyRead, this, [this] {
        EventScope scope(*this);
        PullBytes();
    });
    connect(&device_, &QtSerialDevice::portFailed, this, [this](const QString& detail) {
        EventScope scope(*this);
        portControl_.ComPortLost(detail.toStdString());
    });
    reopenTimer_.setObjectName("ReopenTimer");
    reopenTimer_.setInterval(ComPortControl::kReopenTickMs);
    connect(&reopenTimer_, &QTimer::timeout, this, [this] {
        EventScope scope(*this);
        portControl_.TryReopenLostPort();
    });
    xmitReplyTimer_.start();
}

QtLink::~QtLink() {
    xmitReplyTimer_.stop();
    commTimer_.stop();
    reopenTimer_.stop();
    if (device_.IsOpen()) {
        device_.Close();
    }
}

void QtLink::PumpNow() {
    EventScope scope(*this);
    PullBytes();
    link_.PumpNow();
}

// Takes everything the port holds: the ring keeps what it cannot frame yet,
// so that a burst is never lost and the port's own buffer does not grow.
void QtLink::PullBytes() {
    QSerialPort& port = device_.Port();
    if (!port.isOpen() || port.bytesAvailable() <= 0) {
        return;
    }
    const QByteArray data = port.readAll();
    link_.ComPortTriggerAvail(std::string_view(data.constData(), std::size_t(data.size())));
}

void QtLink::ReportReceiveOverflow(std::uint64_t droppedBytes) {
    emit errorBoxRequested(Latin1(texts::kReceiveOverflow).arg(droppedBytes));
}

void QtLink::SetTimerInterval(LinkTimer timer, int ms) {
    QTimer& t = Timer(timer);
    // QTimer restarts its period on every setInterval; the engine means a
    // restart only when the interval changes.
    if (t.interval() != ms) {
        t.setInterval(ms);
    }
}

void QtLink::EnableTimer(LinkTimer timer, bool enabled) {
    if (timer == LinkTimer::Comm && enabled) {
        pumpStarted_ = true;
    }
    QTimer& t = Timer(timer);
    if (enabled && !t.isActive()) {
        t.start();
    } else if (!enabled) {
        t.stop();
    }
}

bool QtLink::TimerEnabled(LinkTimer timer) const {
    return Timer(timer).isActive();
}

void QtLink::RestartTimer(LinkTimer timer, int ms) {
    QTimer& t = Timer(timer);
    if (t.isActive()) {
        t.start(ms);
    } else {
        t.setInterval(ms);
    }
}

// A queued call is a posted event: it runs after the posted window messages
// and the paint requests already waiting, and the window system's events are
// looked at before it.
void QtLink::ScheduleReplies() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            EventScope scope(*this);
            link_.ContinueReplies();
        },
        Qt::QueuedConnection);
}

bool QtLink::PortOpen() const {
    return device_.IsOpen();
}

void QtLink::WritePort(std::string_view bytes) {
    QSerialPort& port = device_.Port();
    if (port.isOpen()) {
        port.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
}

void QtLink::PostWindowMessage(int message, int param) {
    ++postedPending_;
    QMetaObject::invokeMethod(
        this,
        [this, message, param] {
            EventScope scope(*this);
            --postedPending_;
            emit windowMessage(message, param);
        },
        Qt::QueuedConnection);
}

void QtLink::SendWindowMessage(int message, int param) {
    emit windowMessage(message, param);
}

void QtLink::ShowIndicator(IndicatorLook look) {
    emit indicatorChanged(look == IndicatorLook::Ok);
}

void QtLink::AppendTrace(std::string_view line) {
    emit traceLine(Latin1(line));
}

void QtLink::ShowCommandInProgressBox(std::string_view command) {
    emit commandSent(Latin1(command));
}

void QtLink::ShowReplyFeedback(std::string_view line) {
    emit replyFeedback(Latin1(line));
}

void QtLink::ShowRingGauge(int value) {
    emit ringGaugeChanged(value);
}

void QtLink::ShowErrorBox(const std::string& text) {
    emit errorBoxRequested(Latin1(text));
}

void QtLink::ShowCommStatus(const std::string& text) {
    emit commStatusChanged(Latin1(text));
}

void QtLink::PortReady() {
    // Whatever stopped the pump (a failed opening, "None", a dead link), an
    // open port is worked again at once.
    if (pumpStarted_) {
        EnableTimer(LinkTimer::Comm, true);
    }
    emit portReady();
}

void QtLink::WatchLostPort(bool on) {
    if (!on) {
        reopenTimer_.stop();
    } else if (!reopenTimer_.isActive()) {
        reopenTimer_.start();
    }
}

} // namespace tavin
