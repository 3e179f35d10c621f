// Log lines onto the text, coloured by kind.
#include "services/CLogText.h"

#include "platform/core/Log.h"
#include "platform/data/FieldList.h"

using namespace engine;

namespace {
// Appends debug-log messages to a UI text as rich text. Awake registers a listener that converts
// the kind with TypeOf and calls OnLogMessage, and OnDestroy removes it by the stored handle.
// OnLogMessage adds trace and colour, then trims the front of the text.
CLogText::EnLogType TypeOf(LogKind kind) {
    switch (kind) {
        case LogKind::Error: return CLogText::EnLogType::Error;
        case LogKind::Assert: return CLogText::EnLogType::Assert;
        case LogKind::Warning: return CLogText::EnLogType::Warning;
        case LogKind::Exception: return CLogText::EnLogType::Exception;
        case LogKind::Log: break;
    }
    return CLogText::EnLogType::Log;
}
}  // namespace

void CLogText::Awake() {
    // The listener holds a Ref and tests it, so it does not call into a component that is gone.
    listener_ = Debug::AddListener([self = Ref<CLogText>(this)](const std::string& text, const std::string& trace, LogKind kind) {
        if (self) self->OnLogMessage(text, trace, TypeOf(kind));
    });
}

void CLogText::OnDestroy() { Debug::RemoveListener(listener_); }

void CLogText::OnLogMessage(const std::string& i_logText, const std::string& i_stackTrace, EnLogType i_type) {
    if (!m_textUI || i_logText.empty()) return;
    const bool severe = i_type == EnLogType::Error || i_type == EnLogType::Assert || i_type == EnLogType::Exception;
    std::string message = i_logText;
    // The trace is joined before the colour tags are added, so it turns red too.
    if (!i_stackTrace.empty() && severe) message += "\n" + i_stackTrace;
    if (severe) message = "<color=red>" + message + "</color>";
    else if (i_type == EnLogType::Warning) message = "<color=yellow>" + message + "</color>";
    std::string& text = m_textUI->text;
    text += message + "\n";
    if (text.size() > kMaxChars) {
        // Cuts after the first line break at or past the excess. At 16050 bytes the search starts
        // at 50; a break at 70 removes 71 bytes and leaves 15979. Tags count towards the cap, and
        // a single line longer than the cap is erased whole.
        const size_t cut = text.find('\n', text.size() - kMaxChars);
        text.erase(0, cut == std::string::npos ? text.size() : cut + 1);
    }
}

void CLogText::Fields(engine::FieldList<CLogText>& f) {
    f("m_textUI", &CLogText::m_textUI);
}
