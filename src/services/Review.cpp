// The review prompt's schedule, window and store link.
#include "services/Review.h"

#include <charconv>
#include <vector>

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/FieldList.h"
#include "platform/storage/SettingsStore.h"

using namespace engine;

namespace {
// Decides when the review window shows and keeps the outcome in the SettingsStore. ShowReviewBox
// first measures the hours since the stored date, then counts requests; when both allow it, the
// new date is written in DateString's form, which Split and ToInt take apart on a later request.
// ReviewWriteTouch sets the flag that keeps the window hidden from then on, and ReviewLaterTouch
// leaves the schedule as it is.
std::vector<std::string> Split(const std::string& s, char at) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t i; (i = s.find(at, from)) != std::string::npos; from = i + 1) parts.push_back(s.substr(from, i - from));
    parts.push_back(s.substr(from));
    return parts;
}
// True only when the whole string is a number: from_chars has to stop at its end, so "12x" and an
// empty part fail.
bool ToInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

void Review::Awake() {
    if (instance) {  // a scene loaded again brings a second copy
        Destroy(&gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
    if (m_ReviewInfo) m_ReviewInfo->SetActive(false);
    const App* app = App::Current();
    const std::string product = app ? app->ProductName() : std::string();
    if (AndroidAppId.empty()) AndroidAppId = product;
    if (IOSAppId.empty()) IOSAppId = product;
    // Replaces any m_URL from the scene data, and comes after the fallback above so that the link
    // holds the final AndroidAppId.
    m_URL = "market://details?id=" + AndroidAppId;
}

void Review::OnDestroy() {
    // A second copy removed by Awake also ends here; the test keeps it from clearing the surviving
    // instance.
    if (instance == this) instance = nullptr;
}

std::tm Review::Now() const {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

std::string Review::DateString(const std::tm& t) {
    // std::tm counts years from 1900 and months from 0, so tm_year 120 and tm_mon 2 are written as
    // 2020 and 3.
    return std::to_string(t.tm_year + 1900) + "," + std::to_string(t.tm_mon + 1) + "," + std::to_string(t.tm_mday) + "," +
           std::to_string(t.tm_hour) + "," + std::to_string(t.tm_min) + "," + std::to_string(t.tm_sec);
}

bool Review::ShowReviewBox() {
    std::tm now = Now();
    const std::string nowString = DateString(now);
    SettingsStore* store = SettingsStore::Current();
    if (store && store->HasKey(m_SaveKeyDate)) {
        const std::string stored = store->GetString(m_SaveKeyDate);
        const std::vector<std::string> parts = Split(stored, ',');
        Debug::Log("Review: last prompt " + stored);
        int v[6] = {};
        // A stored date with fewer than six parts, or with a part that is no number, is ignored
        // and only the request count decides.
        bool whole = parts.size() >= 6;
        for (int i = 0; whole && i < 6; ++i) whole = ToInt(parts[i], v[i]);
        if (whole) {
            m_PrevShowDateTime = std::tm{};
            m_PrevShowDateTime.tm_year = v[0] - 1900;
            m_PrevShowDateTime.tm_mon = v[1] - 1;
            m_PrevShowDateTime.tm_mday = v[2];
            m_PrevShowDateTime.tm_hour = v[3];
            m_PrevShowDateTime.tm_min = v[4];
            m_PrevShowDateTime.tm_sec = v[5];
            // The stored form has no daylight saving mark; -1 lets mktime work it out for that
            // date.
            m_PrevShowDateTime.tm_isdst = -1;
            std::tm prev = m_PrevShowDateTime;
            now.tm_isdst = -1;
            const double hours = std::difftime(std::mktime(&now), std::mktime(&prev)) / 3600.0;
            // Leaves before the counter moves, so requests inside the interval do not count. With
            // an interval of 24, a prompt 23.5 hours ago stops here and one 24 hours ago goes on.
            if (hours < static_cast<double>(m_ShowIntervalTime)) return false;
        }
    }
    // Counting from 0 with m_ShowIntervalCount 3, two requests return false and the third passes.
    if (++m_ShowReadyCount < m_ShowIntervalCount) return false;
    m_ShowReadyCount = 0;
    m_ShowBox = true;
    if (store) {
        store->SetString(m_SaveKeyDate, nowString);
        store->Save();
    }
    // Once the flag is set the window stays hidden, yet the date is still stored and the result is
    // still true.
    if ((!store || store->GetInt(m_SaveKey) == 0) && m_ReviewInfo) m_ReviewInfo->SetActive(true);
    return true;
}

void Review::ReviewWriteTouch() {
    if (m_ReviewInfo) m_ReviewInfo->SetActive(false);
    m_ShowBox = false;
    if (SettingsStore* store = SettingsStore::Current()) {
        // Saved before the link opens, so the choice is kept even if the player does not come back
        // from the store.
        store->SetInt(m_SaveKey, 1);
        store->Save();
    }
    if (App* app = App::Current()) app->OpenURL(m_URL);
    else Debug::Log("Review: no way to open " + m_URL);
}

void Review::ReviewLaterTouch() {
    if (m_ReviewInfo) m_ReviewInfo->SetActive(false);
    m_ShowBox = false;
}

void Review::Fields(engine::FieldList<Review>& f) {
    f("m_ReviewInfo", &Review::m_ReviewInfo);
    f("IOSAppId", &Review::IOSAppId);
    f("AndroidAppId", &Review::AndroidAppId);
    f("m_URL", &Review::m_URL);
    f("m_ShowReadyCount", &Review::m_ShowReadyCount);
    f("m_ShowIntervalCount", &Review::m_ShowIntervalCount);
    f("m_ShowIntervalTime", &Review::m_ShowIntervalTime);
    f("m_ShowBox", &Review::m_ShowBox);
}
