// The Qt adapter over a real pseudo-terminal: the test plays the transmitter
// on the master side while QSerialPort holds the slave.
#include "link/qt/QtLink.h"
#include "link/WindowMessages.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace tavin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A pseudo-terminal whose master end the test reads and writes.
class Pty {
public:
    // The slave name is recorded only once grant and unlock succeed, so Ok() is false after any
    // failure; the master is made non-blocking so Read can drain it.
    Pty() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) {
            slave_ = ::ptsname(master_);
            ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        }
    }
    ~Pty() { Close(); }
    bool Ok() const { return master_ >= 0 && !slave_.empty(); }
    const std::string& Slave() const { return slave_; }
    // Everything the utility has written so far.
    std::string Read() {
        char buf[256];
        ssize_t n = 0;
        // Reads until read returns 0 or -1, which on the non-blocking master means no more data
        // for now; got_ keeps every byte, so callers search with find.
        while (master_ >= 0 && (n = ::read(master_, buf, sizeof buf)) > 0) {
            got_.append(buf, std::size_t(n));
        }
        return got_;
    }
    void Write(std::string_view bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // Closing the master hangs up the slave side, which the vanished-peer test relies on;
    // resetting master_ makes a second Close and the destructor do nothing.
    void Close() {
        if (master_ >= 0) {
            ::close(master_);
            master_ = -1;
        }
    }

private:
    int master_ = -1;
    std::string slave_;
    std::string got_;
};

class QtLinkOnPty : public ::testing::Test {
protected:
    // Maps COM7 to the pty slave, COM9 to a path that does not exist and COM10 to a device that is
    // not a terminal; any other port has no preference.
    QtLinkOnPty() {
        link.PortControl().Preferences = [this](const std::string& section,
                                                const std::string& key) {
            std::optional<std::string> v;
            if (section == "COMM" && key == "Port7") {
                v = pty.Slave();
            } else if (section == "COMM" && key == "Port9") {
                v = "/nonexistent/ttyX";
            } else if (section == "COMM" && key == "Port10") {
                v = "/dev/null";
            }
            return v;
        };
        link.PortControl().ComNum = 7;
        link.Link().SetReplyParsers({[this](const std::string& l) { parsed.push_back(l); }});
    }

    Pty pty;
    QtLink link;
    std::vector<std::string> parsed;
};

TEST_F(QtLinkOnPty, ACommandAndItsReplyCrossTheSerialPort) {
    ASSERT_TRUE(pty.Ok());
    QSignalSpy errors(&link, &QtLink::errorBoxRequested);
    QSignalSpy status(&link, &QtLink::commStatusChanged);
    ASSERT_TRUE(link.InitComPort(7));
    EXPECT_EQ(errors.count(), 0);
    // The last status signal carries the port's COM name.
    EXPECT_EQ(status.takeLast().at(0).toString(), "COM7");
    QSerialPort& port = link.SerialPort();
    // The port is opened at 9600 baud with 8 data bits, no parity, one stop bit and no flow
    // control.
    EXPECT_EQ(port.baudRate(), 9600);
    EXPECT_EQ(port.dataBits(), QSerialPort::Data8);
    EXPECT_EQ(port.parity(), QSerialPort::NoParity);
    EXPECT_EQ(port.stopBits(), QSerialPort::OneStop);
    EXPECT_EQ(port.flowControl(), QSerialPort::NoFlowControl);
    EXPECT_EQ(port.error(), QSerialPort::NoError); // RTS refused by the pty, and forgiven

    link.EnableTimer(LinkTimer::Comm, true);
    link.Link().QueueCommand("TCH?");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return pty.Read().find("TCH?\r") != std::string::npos; }, 3000));
    // Read returns every byte so far, so equality shows the wake carriage return was the only
    // thing before the command.
    EXPECT_EQ(pty.Read(), "\rTCH?\r"); // woken first
    // The test plays the transmitter here: echo, value line and prompt.
    pty.Write("TCH?\r\nTCH=1,300\r\n>");
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.Link().CurrentCommand().empty(); }, 3000));
    // The echoed command is dispatched to the parsers like any other line.
    EXPECT_THAT(parsed, ElementsAre("TCH?", "TCH=1,300", ">"));
    EXPECT_TRUE(link.Link().TransmitterAnswering());
    EXPECT_TRUE(link.CheckLinkReady(false));
    EXPECT_EQ(errors.count(), 0);
}

// Lines are taken as they arrive and the prompt sends the next command; a
// burst is taken in shares on zero timers, and a line behind a posted window
// message waits until the message has been handled.
TEST_F(QtLinkOnPty, RepliesAreTakenAsTheyArriveAndWaitBehindAPostedMessage) {
    ASSERT_TRUE(pty.Ok());
    ASSERT_TRUE(link.InitComPort(7));
    std::vector<std::string> log;
    // The POST line posts a window message from inside its own dispatch, and the log records where
    // that message lands among the lines.
    link.Link().SetReplyParsers({[&](const std::string& l) {
        log.push_back(l);
        if (l == "POST") {
            link.PostWindowMessage(UMEndLoadMessage, 7);
        }
    }});
    QObject::connect(&link, &QtLink::windowMessage,
                     [&](int message, int) { log.push_back("M" + std::to_string(message)); });
    link.EnableTimer(LinkTimer::Comm, true);
    link.Link().QueueCommand("TCH?");
    link.Link().QueueCommand("RCH?");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return pty.Read().find("TCH?\r") != std::string::npos; }, 3000));
    std::string answer = "TCH?\r\n";
    // The echo, 200 lines, POST, AFTER and the prompt arrive in one write, more than one event can
    // take.
    for (int i = 0; i < 200; ++i) {
        answer += "L" + std::to_string(i) + "\r\n";
    }
    answer += "POST\r\nAFTER\r\n>";
    pty.Write(answer);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return pty.Read().find("RCH?\r") != std::string::npos; }, 3000));
    // 205 entries: the echo, 200 lines, POST, the message, AFTER and the prompt.
    ASSERT_EQ(log.size(), 205u);
    EXPECT_EQ(log[0], "TCH?");
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(log[1 + i], "L" + std::to_string(i));
    }
    // M1126 is the posted UMEndLoadMessage, handled before AFTER is dispatched.
    EXPECT_THAT(std::vector<std::string>(log.begin() + 201, log.end()),
                ElementsAre("POST", "M1126", "AFTER", ">"));
    // No single event dispatched more than kLinesPerEvent lines.
    EXPECT_LE(link.Link().MostLinesInOneEvent(), TransmitterLink::kLinesPerEvent);
    EXPECT_EQ(link.Link().CurrentCommand(), "RCH?");
}

TEST_F(QtLinkOnPty, AVanishedPeerClosesThePortAndEndsTheLink) {
    ASSERT_TRUE(pty.Ok());
    ASSERT_TRUE(link.InitComPort(7));
    QSignalSpy messages(&link, &QtLink::windowMessage);
    QSignalSpy errors(&link, &QtLink::errorBoxRequested);
    link.EnableTimer(LinkTimer::Comm, true);
    pty.Close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return errors.count() > 0; }, 3000));
    // The further 100 ms wait lets a second error box show up if one were raised.
    QTest::qWait(100);
    EXPECT_EQ(errors.count(), 1);
    EXPECT_THAT(errors.at(0).at(0).toString().toStdString(), HasSubstr("COM7 Connection Lost"));
    EXPECT_FALSE(link.SerialPort().isOpen());
    EXPECT_FALSE(link.Link().PortReady());
    ASSERT_GE(messages.count(), 1);
    // The first window message is the link-failure time-out.
    EXPECT_EQ(messages.at(0).at(0).toInt(), UMCommTimeOut);
}

TEST_F(QtLinkOnPty, OpeningErrorsNameThePortAndTheCause) {
    ASSERT_TRUE(pty.Ok());
    // A second link opens COM7 first, so the tested link finds it busy.
    QtLink holder; // another program holding the port
    holder.PortControl().Preferences = link.PortControl().Preferences;
    ASSERT_TRUE(holder.InitComPort(7));

    struct Case {
        int port;
        const char* message;
    };
    // Each message names the COM number and, after a carriage return, the cause; 300 is outside
    // the 0 to 255 range.
    for (const Case c : {Case{7, "COM7 Already in Use"},
                         Case{9, "Could Not Initialize COM9\r/nonexistent/ttyX: No such file or "
                                 "directory"},
                         Case{10, "Could Not Initialize COM10\r/dev/null: Inappropriate ioctl for "
                                  "device"},
                         Case{300, "Invalid COM Port Number 300\rPlease Enter a Number From 0 To "
                                   "255"}}) {
        SCOPED_TRACE(c.port);
        QSignalSpy errors(&link, &QtLink::errorBoxRequested);
        EXPECT_FALSE(link.InitComPort(c.port));
        ASSERT_EQ(errors.count(), 1);
        EXPECT_EQ(errors.at(0).at(0).toString().toStdString(), c.message);
        EXPECT_FALSE(link.SerialPort().isOpen());
    }
    EXPECT_FALSE(link.CheckLinkReady(false));
}

TEST(QtLink, PostedMessagesArriveAfterTheEventAndTheSentOneAtOnce) {
    QtLink link;
    QSignalSpy messages(&link, &QtLink::windowMessage);
    // Posted first but delivered second: a posted message waits for the event loop, while
    // SendWindowMessage emits at once.
    link.PostWindowMessage(UMEndLoadMessage, 1000);
    link.SendWindowMessage(UMTAVINErrorMessage, 0);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.at(0).at(0).toInt(), UMTAVINErrorMessage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.count() == 2; }, 1000));
    EXPECT_EQ(messages.at(1).at(0).toInt(), UMEndLoadMessage);
    EXPECT_EQ(messages.at(1).at(1).toInt(), 1000);

    // On a new link the precise reply timer already runs at its initial interval, while the comm
    // timer stays stopped at its own initial interval until EnableTimer.
    EXPECT_EQ(link.XmitReplyTimer().timerType(), Qt::PreciseTimer);
    EXPECT_TRUE(link.XmitReplyTimer().isActive());
    EXPECT_EQ(link.XmitReplyTimer().interval(), kXmitReplyInitialMs);
    EXPECT_FALSE(link.CommTimer().isActive());
    EXPECT_EQ(link.CommTimer().interval(), kCommInitialMs);
}

TEST(QtSerialDevice, RelativePathsMeanTheFileAndBareNamesStayKernelNames) {
    QTemporaryDir dir;
    const QString old = QDir::currentPath();
    // Works in a fresh temporary directory holding a file named port, and restores the old
    // directory at the end.
    QDir::setCurrent(dir.path());
    QFile("port").open(QIODevice::WriteOnly);
    const QString here = QDir(dir.path()).absolutePath();
    EXPECT_EQ(QtSerialDevice::PortNameFor("./port"), here + "/port");
    // A bare name that exists as a file here becomes its absolute path, and a name with a slash is
    // taken relative to the current directory even when nothing exists there. ttyUSB0, with no
    // such file, and an absolute path pass unchanged.
    EXPECT_EQ(QtSerialDevice::PortNameFor("port"), here + "/port");
    EXPECT_EQ(QtSerialDevice::PortNameFor("sub/dev"), here + "/sub/dev");
    EXPECT_EQ(QtSerialDevice::PortNameFor("ttyUSB0"), "ttyUSB0");
    EXPECT_EQ(QtSerialDevice::PortNameFor("/dev/ttyS0"), "/dev/ttyS0");
    QDir::setCurrent(old);
}

} // namespace
} // namespace tavin
