#include "native/text/DWriteState.h"

#include <algorithm>
#include <cmath>

#include "framework/Guarded.h"
#include "native/Dpi.h"
#include "native/text/EmbeddedFonts.h"
#include "support/LocaleUtils.h"

namespace vantix {
namespace {

constexpr wchar_t kLatinFamily[] = L"Morva Clean";
constexpr wchar_t kJapaneseFamily[] = L"Mizo Clean PlusN";
constexpr wchar_t kSystemFamily[] = L"Tahoma";

constexpr int kDefaultFontSize = 12;
constexpr float kLargestFontSize = 512;
constexpr LONG kHeaviestWeight = 999;

// Its owners are the live text drawers.
Guarded<std::weak_ptr<const DWriteState>> sharedState;

// One for the life of the process: under Wine, each factory that has laid out a text leaves
// megabytes behind. Loaders are registered and unregistered under the guard.
Guarded<IDWriteFactory*> dwriteFactory;

// Every layout asks the factory for the system's fonts, to fall back on. Wine's factory keeps them
// only while someone else holds them: it builds them again for a layout when nobody does, and two
// threads that meet there, one taking them as the other lets the last of them go, read freed or
// null memory. Held from before any thread can have the factory, they stay built and are only ever
// shared.
IDWriteFontCollection* systemFonts = nullptr;

IDWriteFactory* processFactory() {
    return dwriteFactory.with([](IDWriteFactory*& factory) {
        if (!factory &&
            SUCCEEDED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_ISOLATED, __uuidof(IDWriteFactory),
                                          reinterpret_cast<IUnknown**>(&factory))))
            factory->GetSystemFontCollection(&systemFonts, FALSE);
        return factory;
    });
}

// GDI reads a height or a weight of 0 as "the usual one". DirectWrite refuses them.
float fontSize(const LOGFONTW& font) {
    const LONG height = font.lfHeight != 0 ? font.lfHeight : screenDpi().scaleY(kDefaultFontSize);
    return std::min(std::abs(static_cast<float>(height)), kLargestFontSize);
}

DWRITE_FONT_WEIGHT fontWeight(const LOGFONTW& font) {
    return static_cast<DWRITE_FONT_WEIGHT>(
        font.lfWeight > 0 ? std::min(font.lfWeight, kHeaviestWeight) : FW_NORMAL);
}

bool hasCharacter(IDWriteFont& font, wchar_t character) {
    BOOL exists = FALSE;
    return SUCCEEDED(font.HasCharacter(character, &exists)) && exists;
}

}  // namespace

long DWriteState::dwriteUserCount() {
    return sharedState.get().use_count();
}

std::shared_ptr<const DWriteState> DWriteState::join() {
    if (auto state = sharedState.get().lock())
        return state;

    IDWriteFactory* const factory = processFactory();
    if (!factory)
        return nullptr;

    // Made outside the lock. Of two threads that get here together, the slower drops its own.
    const auto made = std::make_shared<const DWriteState>(factory);
    return sharedState.with([&](std::weak_ptr<const DWriteState>& shared) {
        if (auto state = shared.lock())
            return state;
        shared = made;
        return made;
    });
}

DWriteState::DWriteState(ComPtr<IDWriteFactory> factory)
    : locale_(LocaleUtils::GetUILocale()),
      layoutMode_(locale_ == L"ja_JP" ? LayoutMode::kGdiCompatible : LayoutMode::kNatural),
      factory_(std::move(factory)),
      fileLoader_(makeComObject<ResourceFontFileLoader>()),
      collectionLoader_(makeComObject<ResourceFontCollectionLoader>(fileLoader_.Get())) {
    dwriteFactory.with([this](IDWriteFactory*) {
        fontLoaderStatus_ = factory_->RegisterFontFileLoader(fileLoader_.Get());
        if (SUCCEEDED(fontLoaderStatus_))
            fontLoaderStatus_ = factory_->RegisterFontCollectionLoader(collectionLoader_.Get());
        if (SUCCEEDED(fontLoaderStatus_))
            factory_->CreateCustomFontCollection(collectionLoader_.Get(), embeddedFontIds.data(),
                                                 sizeof embeddedFontIds, &resourceFontCollection_);
    });
    if (!findFont(kLatinFamily))
        factory_->GetSystemFontCollection(resourceFontCollection_.ReleaseAndGetAddressOf(), FALSE);
}

DWriteState::~DWriteState() {
    resourceFontCollection_.Reset();
    dwriteFactory.with([this](IDWriteFactory*) {
        factory_->UnregisterFontCollectionLoader(collectionLoader_.Get());
        factory_->UnregisterFontFileLoader(fileLoader_.Get());
    });
}

ComPtr<IDWriteFont> DWriteState::findFont(const wchar_t* family) const {
    UINT32 index = 0;
    BOOL exists = FALSE;
    ComPtr<IDWriteFontFamily> found;
    ComPtr<IDWriteFont> font;
    if (resourceFontCollection_ &&
        SUCCEEDED(resourceFontCollection_->FindFamilyName(family, &index, &exists)) && exists &&
        SUCCEEDED(resourceFontCollection_->GetFontFamily(index, &found)))
        found->GetFirstMatchingFont(DWRITE_FONT_WEIGHT_NORMAL, DWRITE_FONT_STRETCH_NORMAL,
                                    DWRITE_FONT_STYLE_NORMAL, &font);
    return font;
}

ComPtr<IDWriteTextFormat> DWriteState::createFormat(const LOGFONTW& font) const {
    const wchar_t* family = font.lfFaceName;
    if (!findFont(family))
        family = findFont(kLatinFamily) ? kLatinFamily : kSystemFamily;

    ComPtr<IDWriteTextFormat> format;
    factory_->CreateTextFormat(family, resourceFontCollection_.Get(), fontWeight(font),
                               font.lfItalic ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL,
                               DWRITE_FONT_STRETCH_NORMAL, fontSize(font), L"en-us", &format);
    return format;
}

ComPtr<IDWriteTextLayout> DWriteState::createLayout(const std::wstring& text,
                                                    IDWriteTextFormat& format, SIZE box) const {
    const auto width = static_cast<float>(box.cx);
    const auto height = static_cast<float>(box.cy);
    ComPtr<IDWriteTextLayout> layout;
    if (layoutMode_ == LayoutMode::kGdiCompatible)
        factory_->CreateGdiCompatibleTextLayout(text.c_str(), text.size(), &format, width, height,
                                                screenDpi().factorY(), nullptr, TRUE, &layout);
    else
        factory_->CreateTextLayout(text.c_str(), text.size(), &format, width, height, &layout);

    // The UI's language is taken for the text's. Chinese and Korean share characters with
    // Japanese, but not their shapes, so under a Chinese or Korean UI what the face lacks is left
    // to the system's fonts rather than drawn from the Japanese one.
    if (layout && !locale_.starts_with(L"zh") && !locale_.starts_with(L"ko"))
        fillInMissingCharacters(*layout.Get(), text);
    return layout;
}

// DirectWrite's own fallback looks at the system's fonts only, which need not include Japanese.
void DWriteState::fillInMissingCharacters(IDWriteTextLayout& layout,
                                          const std::wstring& text) const {
    wchar_t family[LF_FACESIZE] = {};
    layout.GetFontFamilyName(0, family, LF_FACESIZE, nullptr);
    const ComPtr<IDWriteFont> own = findFont(family);
    const wchar_t* const otherFamily =
        _wcsicmp(family, kJapaneseFamily) == 0 ? kLatinFamily : kJapaneseFamily;
    const ComPtr<IDWriteFont> other = findFont(otherFamily);
    if (!own || !other)
        return;

    const auto needsOther = [&](wchar_t character) {
        return character > L'~' && !hasCharacter(*own.Get(), character) &&
               hasCharacter(*other.Get(), character);
    };
    for (auto end = text.begin(); end != text.end();) {
        const auto start = std::find_if(end, text.end(), needsOther);
        end = std::find_if_not(start, text.end(), needsOther);
        if (start != end)
            layout.SetFontFamilyName(otherFamily, {static_cast<UINT32>(start - text.begin()),
                                                   static_cast<UINT32>(end - start)});
    }
}

}  // namespace vantix
