// Filling an editor's suggestion pop-up with a server's completion list, showing and painting it:
// a short list as after "counter." and the longest list the pop-up takes. Run it under
// valgrind --tool=callgrind for instruction counts that the machine's load does not change.
#include <popups/CodeEditLanguageServerSuggestion.h>
#include <popups/CodeEditSignatureAndSuggestionPopup.h>
#include <widget/CodeEdit.h>

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

QList<CodeEditSuggestion *> serverSuggestions(int count)
{
    QList<CodeEditSuggestion *> list;
    for (int i = 0; i < count; ++i) {
        auto *suggestion = new CodeEditLanguageServerSuggestion;
        suggestion->kind = i % 2 ? 2 : 5;
        suggestion->labelText = i % 2 ? QStringLiteral("next%1()").arg(i) : QStringLiteral("count%1").arg(i);
        suggestion->detailText = i % 2 ? QStringLiteral("unsigned int") : QStringLiteral("Counter &");
        list << suggestion;
    }
    return list;
}

void BM_ShowSuggestionList(benchmark::State &state)
{
    CodeEdit edit(nullptr, Qt::WindowFlags(), 0, true);
    edit.resize(640, 400);
    edit.show();
    edit.setLines({"int main()", "{", "    counter.", "}"});
    edit.setCaretPosition({2, 12});
    for (auto _ : state) {
        ensureEditorCompletionPopup(&edit);
        editorCompletionPopup()->setSuggestions(serverSuggestions(int(state.range(0))));
        placeEditorCompletionPopup(&edit);
        editorCompletionPopup()->repaint();
        CodeEdit::dismissEditorCompletionPopup();
        // What the event loop would do next: posted events, then the rows that went with deleteLater.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_ShowSuggestionList)->Arg(2)->Arg(CodeEditSignatureAndSuggestionPopup::MaximumRows)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
