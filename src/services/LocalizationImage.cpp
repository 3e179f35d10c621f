// The run's language's sprite put into the UI image; the field table.
#include "services/LocalizationImage.h"

#include "platform/core/GameObject.h"
#include "platform/data/FieldList.h"
#include "platform/ui/Image.h"
#include "services/LocalizationManager.h"

// Swaps the sprite of the object's Image for the current language's entry, and leaves it alone if
// either the entry or the Image is absent.
void LocalizationImage::SwitchLanguage() {
    auto* image = gameObject().GetComponent<engine::Image>();
    if (const ImageInfo* entry = LocalizationManager::EntryFor(m_LanguageList); entry && image) image->sprite = entry->image;
}

void LocalizationImage::ImageInfo::Fields(engine::FieldList<ImageInfo>& f) {
    f("language", &ImageInfo::language);
    f("image", &ImageInfo::image);
}

// The list's entries are described by ImageInfo::Fields, which names the language and sprite of
// each.
void LocalizationImage::Fields(engine::FieldList<LocalizationImage>& f) {
    f("m_LanguageList", &LocalizationImage::m_LanguageList);
}
