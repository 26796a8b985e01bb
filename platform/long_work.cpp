#include "platform/long_work.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>

#include "platform/settings.h"
#include "platform/thread_priority.h"

namespace platform {

void LongWorkControl::SetProgress(qint64 done, qint64 total) {
    done_.store(done, std::memory_order_relaxed);
    total_.store(total, std::memory_order_relaxed);
}

void LongWorkControl::SetText(const QString& text) {
    const std::lock_guard<std::mutex> lock(textMutex_);
    text_ = text;
}

QString LongWorkControl::Text() const {
    const std::lock_guard<std::mutex> lock(textMutex_);
    return text_;
}

namespace {

// How long a job runs before its progress window shows (setting LongWork/ShowAfterMs), and how
// often the window is updated.
constexpr int kShowAfterMs = 500;
constexpr int kUpdateEveryMs = 100;

int& RunningCount() {
    static int count = 0;
    return count;
}

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

// Drops user input to every window but the progress window while the job runs, and a window's
// close box too: the handler that started the job is still on the stack.
class InputHold final : public QObject {
  public:
    explicit InputHold(QPointer<QDialog>& window) : window_(window) {
        qApp->installEventFilter(this);
    }
    ~InputHold() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        const bool input = IsUserInput(event->type());
        const bool close = event->type() == QEvent::Close && event->spontaneous();
        if (!input && !close) {
            return false;
        }
        if (window_ && target->isWidgetType()) {
            const auto* widget = static_cast<QWidget*>(target);
            if (widget == window_ || window_->isAncestorOf(widget)) {
                return false;
            }
        }
        return true;
    }

  private:
    QPointer<QDialog>& window_;
};

// The small window that names the work, shows how far it got and offers "Cancelar".
class ProgressWindow final : public QDialog {
  public:
    ProgressWindow(const QString& what, LongWorkControl& control)
        : QDialog(QApplication::activeWindow()), control_(control), what_(what) {
        setObjectName(QString::fromLatin1(kLongWorkWindowName));
        setWindowTitle(QStringLiteral("Aguarde"));
        setWindowModality(Qt::ApplicationModal);
        setWindowFlag(Qt::WindowContextHelpButtonHint, false);
        auto* layout = new QVBoxLayout(this);
        label_ = new QLabel(this);
        label_->setWordWrap(true);
        label_->setMinimumWidth(320);
        bar_ = new QProgressBar(this);
        bar_->setTextVisible(false);
        button_ = new QPushButton(QStringLiteral("Cancelar"), this);
        button_->setObjectName(QString::fromLatin1(kLongWorkCancelName));
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(button_);
        layout->addWidget(label_);
        layout->addWidget(bar_);
        layout->addLayout(row);
        connect(button_, &QPushButton::clicked, this, [this] { AskToStop(); });
        Update();
    }

    void Update() {
        const QString text = control_.Text();
        label_->setText(text.isEmpty() ? what_ : what_ + u'\n' + text);
        const qint64 total = control_.Total();
        if (total > 0) {
            bar_->setRange(0, 1000);
            bar_->setValue(
                static_cast<int>(std::min<qint64>(control_.Done(), total) * 1000 / total));
        } else {
            bar_->setRange(0, 0);
        }
    }

  protected:
    void reject() override { AskToStop(); }  // Escape and the close box ask to stop too

  private:
    void AskToStop() {
        control_.Cancel();
        button_->setEnabled(false);
        control_.SetText(QStringLiteral("Cancelando..."));
        Update();
    }

    LongWorkControl& control_;
    QString what_;
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* button_ = nullptr;
};

// The job's thread, and the threads it starts, yield to the window thread when cores are short:
// on a busy machine a read on every core would otherwise leave the window without a turn for
// hundreds of milliseconds.
constexpr int kJobNiceness = 5;

bool OnWindowThread() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app != nullptr && QThread::currentThread() == app->thread();
}

}  // namespace

LongWorkEnd RunLongWork(const QString& what, const std::function<void(LongWorkControl&)>& job) {
    LongWorkControl control;
    if (!OnWindowThread()) {
        job(control);
        return control.Cancelled() ? LongWorkEnd::Cancelled : LongWorkEnd::Done;
    }
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        LowerThisThreadsPriority(kJobNiceness);
        try {
            job(control);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);

    QPointer<QDialog> window;
    InputHold hold(window);
    QTimer showTimer;
    showTimer.setSingleShot(true);
    QObject::connect(&showTimer, &QTimer::timeout, &loop, [&] {
        window = new ProgressWindow(what, control);
        window->show();
    });
    QTimer updateTimer;
    QObject::connect(&updateTimer, &QTimer::timeout, &loop, [&] {
        if (auto* progress = static_cast<ProgressWindow*>(window.data())) {
            progress->Update();
        }
    });

    ++RunningCount();
    worker->start();
    showTimer.start(
        std::max(0, Setting(QStringLiteral("LongWork/ShowAfterMs"), kShowAfterMs).toInt()));
    updateTimer.start(kUpdateEveryMs);
    loop.exec();
    worker->wait();
    --RunningCount();
    showTimer.stop();
    updateTimer.stop();
    delete window.data();

    if (failure) {
        std::rethrow_exception(failure);
    }
    return control.Cancelled() ? LongWorkEnd::Cancelled : LongWorkEnd::Done;
}

bool LongWorkRunning() {
    return RunningCount() > 0;
}

}  // namespace platform
