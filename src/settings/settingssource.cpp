/*
 * Routes typed reads of settings to one program-wide source, or to the defaults while none is
 * installed. Each read looks the source up afresh, so install takes effect from the next read.
 */
#include "settings/settingssource.h"

namespace {

class DefaultSettings final : public SettingsSource {
public:
    SettingValue read(Setting setting) const override { return dialogDefault(setting); }
};

const DefaultSettings g_defaults;
const SettingsSource* g_installed = nullptr;

}  // namespace

// The installed source is borrowed, so it must be uninstalled before it is destroyed.
const SettingsSource& SettingsSource::current() { return g_installed ? *g_installed : g_defaults; }

void SettingsSource::install(const SettingsSource* source) { g_installed = source; }

namespace settings {

namespace {
// std::get throws std::bad_variant_access when a source answers with another alternative than the
// kind stores.
template <typename T>
T readAs(Setting setting) {
    return std::get<T>(SettingsSource::current().read(setting));
}
}  // namespace

bool checked(Check setting) { return readAs<int16_t>(setting.setting()) == 1; }
// Any nonzero value counts as selected, while checked accepts 1 alone.
bool selected(Option setting) { return readAs<int16_t>(setting.setting()) != 0; }
int16_t listIndex(List setting) { return readAs<int16_t>(setting.setting()); }
int32_t color(Color setting) { return readAs<int32_t>(setting.setting()); }
QString text(Text setting) { return readAs<QString>(setting.setting()); }
int16_t value(Stored16 setting) { return readAs<int16_t>(setting.setting()); }

}  // namespace settings
