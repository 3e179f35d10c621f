// Copies every debug-log message onto a UI text, one a line: errors, asserts and exceptions in red
// with their stack trace, warnings in yellow. The oldest lines go once the text passes a cap.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/ui/Text.h"

class CLogText : public engine::Behaviour {
public:
    // The log's message kinds, by number.
    enum class EnLogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
    static constexpr size_t kMaxChars = 16000;  // the text keeps about this much, whole lines

    engine::Ref<engine::Text> m_textUI;

    void OnLogMessage(const std::string& i_logText, const std::string& i_stackTrace, EnLogType i_type);

    void Awake() override;
    void OnDestroy() override;

    static void Fields(engine::FieldList<CLogText>& f);

private:
    int listener_ = 0;
};

ENGINE_ENUM_NAMES(CLogText::EnLogType, "Error", "Assert", "Warning", "Log", "Exception")
