// The editing area against the plain model of its six operations: the input is a script of
// selections and operations (tests/MemoScript.h), and after every step the document, the caret and
// the selection must agree.

#include "FuzzCheck.h"
#include "MemoScript.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>

namespace {

// The one window the areas are shown in; made once, since a window of the platform's own costs
// far more than the widget inside it.
QWidget *window()
{
    static QWidget *const shown = [] {
        auto *created = new QWidget;
        created->resize(521, 369);
        created->show();
        return created;
    }();
    return shown;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Lives as long as the fuzzer runs; argc and argv outlive it too.
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // With ORVEL_FUZZ_TRACE set each step is printed, so that a finding reads as a test.
    static const bool tracing = qEnvironmentVariableIsSet("ORVEL_FUZZ_TRACE");
    const auto trace = [](const QString &step) { std::fprintf(stderr, "%s\n", qPrintable(step)); };
    MemoScript script(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    // Each input gets an area of its own, so that no undo history, layout or pending event of one
    // input carries into the next, and nothing grows over a long run.
    QString disagreement;
    {
        TMemo memo(window());
        memo.setGeometry(window()->rect());
        memo.show();
        disagreement = script.run(&memo, tracing ? trace : std::function<void(const QString &)>());
    }
    // What the area posted before it went (updates, layout requests to the window) is handled now.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!disagreement.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(disagreement));
    FUZZ_CHECK(disagreement.isEmpty());
    return 0;
}
