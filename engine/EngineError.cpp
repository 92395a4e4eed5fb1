/*
 * Shows each distinct caption and text once per run through the installed message sink, or
 * standard error without one, and logs every report.
 */
#include "engine/EngineError.h"

#include <set>

#include "common/GameLog.h"
#include "platform/MessageSink.h"

namespace {

platform::MessageSink* g_sink = nullptr;

std::set<std::string>& ShownTexts() {
    static std::set<std::string> shown;
    return shown;
}

}  // namespace

void SetMessageSink(platform::MessageSink* sink) { g_sink = sink; }

void ResetEngineErrors() { ShownTexts().clear(); }

void EngineError(const std::string& text) { ShowMessageBox("Engine Problems", text); }

void ShowMessageBox(const std::string& caption, const std::string& text) {
    // The key joins caption and text with a newline, so one text under two captions shows twice;
    // insert's second is false for a repeat.
    if (ShownTexts().insert(caption + '\n' + text).second) {
        platform::MessageSink& sink = g_sink ? *g_sink : platform::StderrMessageSink();
        sink.Show(caption, text);
    }
    WriteGameLog(text);
}
