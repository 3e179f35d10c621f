// Plays the promo videos in turn on the video player of its object: each one `LoopCount` times,
// then the next, the first again after the last. A control on the video opens the store page of
// the promoted app. With no videos the object hides itself.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/Fields.h"
#include "platform/video/VideoPlayer.h"

class CMVideoPlayer : public engine::Behaviour {
public:
    struct CMData {
        std::string video;               // asset path of the clip
        std::string iOSAppID;            // not used
        std::string AndoridPackageName;  // overwritten by OpenAppLink
        static void Fields(engine::FieldList<CMData>& f);
    };

    std::vector<CMData> m_CMDatas;
    int32_t LoopCount = 1;
    int32_t m_cmNo = -1;
    int32_t m_PlayCount = 0;
    engine::Ref<engine::VideoPlayer> m_VideoPlayer;
    std::string IOS_ID;      // not used
    std::string Android_ID;  // package name of the promoted app

    // Opens the promoted app's store page.
    void OpenAppLink();

    void Start() override;

    static void Fields(engine::FieldList<CMVideoPlayer>& f);

private:
    void PlayCM(int no);
    void VideoPlayEnd(engine::VideoPlayer& source);
};
