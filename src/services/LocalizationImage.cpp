// LocalizationImage's field table.
#include "services/LocalizationImage.h"

#include "platform/data/FieldList.h"

void LocalizationImage::ImageInfo::Fields(engine::FieldList<ImageInfo>& f) {
    f("language", &ImageInfo::language);
    f("image", &ImageInfo::image);
}

void LocalizationImage::Fields(engine::FieldList<LocalizationImage>& f) {
    f("m_LanguageList", &LocalizationImage::m_LanguageList);
}
