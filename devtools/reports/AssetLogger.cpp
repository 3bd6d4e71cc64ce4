// Index
//   1. number and padding texts
//   2. the info classes
//   3. snapshots and differences
//   4. the report text

#include "devtools/reports/AssetLogger.h"

#include <algorithm>

#include "core/collections/CollectionExtensions.h"
#include "core/extensions/ExtensionsEngineObjects.h"
#include "core/io/Utils.h"
#include "engine/log/Log.h"
#include "engine/loop/Statics.h"
#include "engine/object/TypeName.h"
#include "engine/resources/Resources.h"
#include "engine/text/NumberText.h"

namespace TrelkEngine {

// --------------------------------------------------------------------------
// 1. number and padding texts
// --------------------------------------------------------------------------

namespace {

// Widths count characters, not UTF-8 bytes; a longer text is never cut.
std::size_t Width(const std::string& s) {
    // A UTF-8 continuation byte has the top bits 10, so masking with 0xC0 gives 0x80 and the byte
    // is skipped. The two bytes of "±" (C2 B1) therefore count as one character, which keeps zero
    // differences aligned with the other rows.
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
std::string PadLeft(std::string s, std::size_t n) {
    const std::size_t w = Width(s);
    // The test also guards the subtraction: both values are unsigned, so n - w would wrap to a
    // huge count for a text wider than n.
    if (w < n) s.insert(0, n - w, ' ');
    return s;
}
std::string PadRight(std::string s, std::size_t n) {
    const std::size_t w = Width(s);
    if (w < n) s.append(n - w, ' ');
    return s;
}

std::string DontFormatNumber(std::int64_t number) { return std::to_string(number); }
std::string MemText(std::int64_t bytes) { return Utils::MemSizeToString(bytes, "0.0", 2); }
std::string Pad5(const std::string& s) { return PadLeft(s, 5); }
std::string Pad6(const std::string& s) { return PadLeft(s, 6); }
std::string Pad9(const std::string& s) { return PadLeft(s, 9); }

// Negative numbers get no sign here because std::to_string already writes their minus.
std::string SignOf(std::int64_t n) { return n > 0 ? "+" : n == 0 ? "±" : ""; }
std::string ColourOf(std::int64_t n) {
    return Extensions::ToRGBHash(n > 0 ? engine::Color::red() : n < 0 ? engine::Color::white() : engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
}
// Takes text that is already padded. The tags would otherwise count towards the width and the
// visible columns would shift.
std::string Coloured(std::int64_t n, const std::string& text) {
    return "<color=" + ColourOf(n) + ">" + text + "</color>";
}

}  // namespace

// Either formatter may be null: the number then prints as plain digits, and the text stays
// unpadded.
std::string AssetLogger::GetNumberString(std::int64_t number, NumberFormat formatNumber, StringFormat formatString,
                                         bool asDiff) {
    if (asDiff) return FormatNumberAsDiff(number, formatNumber, formatString);
    std::string text = formatNumber ? formatNumber(number) : DontFormatNumber(number);
    return formatString ? formatString(text) : text;
}

// The sign is joined before formatString pads, so it stays next to the digits: 7 with Pad6 becomes
// "+7", then four spaces and "+7", and only then gets its colour tags.
std::string AssetLogger::FormatNumberAsDiff(std::int64_t number, NumberFormat formatNumber, StringFormat formatString) {
    std::string text = SignOf(number) + (formatNumber ? formatNumber(number) : DontFormatNumber(number));
    return Coloured(number, formatString ? formatString(text) : text);
}

// Defined in this .cpp, so the explicit instantiations below are what make it available to other
// translation units; a new asset type needs its own line there. The difference form is one column
// wider to hold the sign: 3 gives "  3 x" plainly and "  +3 x" as a difference.
template <typename TAssetType>
std::string AssetLogger::AssetInfo<TAssetType>::GetCountString(bool asDiff) const {
    if (!asDiff) return PadLeft(std::to_string(_count) + " x", 5);
    return Coloured(_count, PadLeft(SignOf(_count) + std::to_string(_count) + " x", 6));
}

// Shows the size of one asset, not of the group; the multiplication by count happens in
// GetTotalAssetsMemory for the summary lines.
template <typename TAssetType>
std::string AssetLogger::AssetInfo<TAssetType>::GetMemSizeString() const {
    return PadLeft(MemText(_memSize), 9);
}

// --------------------------------------------------------------------------
// 2. the info classes
// --------------------------------------------------------------------------

template class AssetLogger::AssetInfo<engine::Texture>;
template class AssetLogger::AssetInfo<engine::Shader>;
template class AssetLogger::AssetInfo<engine::AudioClip>;
template class AssetLogger::AssetInfo<engine::Mesh>;
template class AssetLogger::AssetInfo<engine::Material>;

namespace {
// The pixel-format name of the exact texture classes that have one (only 2D textures here).
const char* FormatName(const engine::Texture* texture) {
    // typeid compares the exact dynamic class, which makes the static_cast below valid. A class
    // derived from Texture2D fails the test and gets the empty name, as does a null texture.
    if (texture && typeid(*texture) == typeid(engine::Texture2D))
        return engine::TextureFormatName(static_cast<const engine::Texture2D*>(texture)->format());
    return "";
}
}  // namespace

std::string AssetLogger::AssetInfo_Texture::GetTextureFormat(const engine::Texture* texture) {
    return FormatName(texture);
}

void AssetLogger::AssetInfo_Texture::Init(const engine::Texture& asset) {
    AssetInfo::Init(asset);
    // The type_info object lives until the program ends, so keeping its address is valid even
    // after the asset is gone. DoesAssetBelong dereferences this pointer, so Init must have run
    // before it.
    typeKey_ = &typeid(asset);
    _type = engine::ShortTypeName(typeid(asset));
    _width = asset.width();
    _height = asset.height();
    _format = GetTextureFormat(&asset);
}
// Runs for many asset and group pairs while a snapshot is built, so the integer checks come first,
// and class and format are compared without building strings for them.
bool AssetLogger::AssetInfo_Texture::DoesAssetBelong(const engine::Texture& asset) const {
    return asset.width() == _width && asset.height() == _height && typeid(asset) == *typeKey_ &&
           _format == FormatName(&asset) && asset.name() == _name;
}
// Compares two stored groups using the same keys as DoesAssetBelong, with the class compared by
// its text. The two must change together: a key present in only one of them would make grouping
// and differences disagree.
bool AssetLogger::AssetInfo_Texture::Matches(const AssetInfo& other) const {
    auto* o = dynamic_cast<const AssetInfo_Texture*>(&other);
    return o && o->_width == _width && o->_height == _height && o->_type == _type && o->_format == _format &&
           o->_name == _name;
}
std::shared_ptr<AssetLogger::AssetInfo<engine::Texture>> AssetLogger::AssetInfo_Texture::GetClone() const {
    // The copy constructor already carries the texture fields over, including typeKey_;
    // ProcessGetClone then sets the shared base fields once more.
    auto c = std::make_shared<AssetInfo_Texture>(*this);
    return ProcessGetClone(c);
}
std::string AssetLogger::AssetInfo_Texture::ToString(bool asDiff) const {
    // Width is padded on its left and height on its right so that the "*" lines up between rows:
    // 64 by 128 prints as "  64*128 ".
    return GetCountString(asDiff) + " " + GetMemSizeString() + " " + PadRight(_type, 14) + " " +
           PadLeft(std::to_string(_width), 4) + "*" + PadRight(std::to_string(_height), 4) + " format: " +
           PadRight(_format, 14) + " " + NameString();
}

// Shaders are grouped by name alone, so different shaders sharing a name are counted together
// under the first one's memory size.
bool AssetLogger::AssetInfo_Shader::DoesAssetBelong(const engine::Shader& asset) const { return asset.name() == _name; }
bool AssetLogger::AssetInfo_Shader::Matches(const AssetInfo& other) const {
    auto* o = dynamic_cast<const AssetInfo_Shader*>(&other);
    return o && o->_name == _name;
}
std::shared_ptr<AssetLogger::AssetInfo<engine::Shader>> AssetLogger::AssetInfo_Shader::GetClone() const {
    return ProcessGetClone(std::make_shared<AssetInfo_Shader>(*this));
}
std::string AssetLogger::AssetInfo_Shader::ToString(bool asDiff) const {
    return GetCountString(asDiff) + " " + GetMemSizeString() + " " + NameString();
}

void AssetLogger::AssetInfo_AudioClip::Init(const engine::AudioClip& asset) {
    AssetInfo::Init(asset);
    _length = asset.length();
    _channels = asset.channels();
    // Shown in the report but not compared: clips that differ only in load type share a group,
    // which displays the load type of the first clip found.
    _loadType = asset.loadType();
}
bool AssetLogger::AssetInfo_AudioClip::DoesAssetBelong(const engine::AudioClip& asset) const {
    // The float comparison is exact. The stored length is an unmodified copy, so clips reporting
    // the same value fall together, while the slightest difference starts another group.
    return asset.length() == _length && asset.channels() == _channels && asset.name() == _name;
}
bool AssetLogger::AssetInfo_AudioClip::Matches(const AssetInfo& other) const {
    auto* o = dynamic_cast<const AssetInfo_AudioClip*>(&other);
    return o && o->_length == _length && o->_channels == _channels && o->_name == _name;
}
std::shared_ptr<AssetLogger::AssetInfo<engine::AudioClip>> AssetLogger::AssetInfo_AudioClip::GetClone() const {
    return ProcessGetClone(std::make_shared<AssetInfo_AudioClip>(*this));
}
std::string AssetLogger::AssetInfo_AudioClip::ToString(bool asDiff) const {
    return GetCountString(asDiff) + " " + GetMemSizeString() + " length: " + PadRight(engine::FormatFloat(_length, "0.##"), 6) +
           " channels: " + std::to_string(_channels) + " loadType: " +
           PadRight(engine::AudioClipLoadTypeName(_loadType), 18) + " " + NameString();
}

void AssetLogger::AssetInfo_Mesh::Init(const engine::Mesh& asset) {
    AssetInfo::Init(asset);
    _vertexCount = asset.vertexCount();
    _subMeshCount = asset.subMeshCount();
}
bool AssetLogger::AssetInfo_Mesh::DoesAssetBelong(const engine::Mesh& asset) const {
    return asset.name() == _name && asset.vertexCount() == _vertexCount && asset.subMeshCount() == _subMeshCount;
}
bool AssetLogger::AssetInfo_Mesh::Matches(const AssetInfo& other) const {
    auto* o = dynamic_cast<const AssetInfo_Mesh*>(&other);
    return o && o->_name == _name && o->_vertexCount == _vertexCount && o->_subMeshCount == _subMeshCount;
}
std::shared_ptr<AssetLogger::AssetInfo<engine::Mesh>> AssetLogger::AssetInfo_Mesh::GetClone() const {
    return ProcessGetClone(std::make_shared<AssetInfo_Mesh>(*this));
}
std::string AssetLogger::AssetInfo_Mesh::ToString(bool asDiff) const {
    return GetCountString(asDiff) + " " + GetMemSizeString() + " vertexCount: " +
           PadRight(std::to_string(_vertexCount), 5) + " subMeshCount: " + PadRight(std::to_string(_subMeshCount), 4) +
           " " + NameString();
}

namespace {
// A material without a shader yields an empty name here and a pass count of 0 below, so such
// materials still group with each other when their names agree.
std::string ShaderName(const engine::Material& m) { return m.shader() ? m.shader()->name() : std::string(); }
int PassCount(const engine::Material& m) { return m.shader() ? m.shader()->passCount() : 0; }
}  // namespace

void AssetLogger::AssetInfo_Material::Init(const engine::Material& asset) {
    AssetInfo::Init(asset);
    _shader = ShaderName(asset);
    _passCount = PassCount(asset);
}
bool AssetLogger::AssetInfo_Material::DoesAssetBelong(const engine::Material& asset) const {
    return asset.name() == _name && PassCount(asset) == _passCount && ShaderName(asset) == _shader;
}
// Shader and pass count are keys too, so a material that switches shader between two snapshots
// appears in the difference as one group losing it and another gaining it.
bool AssetLogger::AssetInfo_Material::Matches(const AssetInfo& other) const {
    auto* o = dynamic_cast<const AssetInfo_Material*>(&other);
    return o && o->_name == _name && o->_passCount == _passCount && o->_shader == _shader;
}
std::shared_ptr<AssetLogger::AssetInfo<engine::Material>> AssetLogger::AssetInfo_Material::GetClone() const {
    return ProcessGetClone(std::make_shared<AssetInfo_Material>(*this));
}
std::string AssetLogger::AssetInfo_Material::ToString(bool asDiff) const {
    // The name is padded here because the shader follows it. The 50 columns include the six
    // characters of "name: ", leaving 44 for the name before the shader column shifts.
    return GetCountString(asDiff) + " " + GetMemSizeString() + " passCount: " + PadRight(std::to_string(_passCount), 2) +
           " " + PadRight(NameString(), 50) + " shader: " + _shader;
}

// --------------------------------------------------------------------------
// 3. snapshots and differences
// --------------------------------------------------------------------------

namespace {

// Stable, so groups with equal products keep the engine's listing order.
template <typename TInfo>
void SortInfos(AssetLogger::Infos<TInfo>& infos) {
    // CompareTo is negative when a goes first and 0 for ties, which gives the strict ordering
    // std::stable_sort requires. Counts are signed in a difference, so with size 10 a change of +2
    // (20) precedes -1 (-10), and the largest losses end up last.
    std::stable_sort(infos.begin(), infos.end(), [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
}

// Builds the groups of one kind by testing each asset against the groups found so far, so the cost
// grows with assets times groups. Sorting waits until the end, so the listing order still decides
// which asset founds a group.
template <typename TAsset, typename TInfo>
AssetLogger::Infos<TInfo> GetAssetInfos() {
    AssetLogger::Infos<TInfo> infos;
    for (TAsset* asset : engine::Resources::FindObjectsOfTypeAll<TAsset>()) {
        auto group = std::find_if(infos.begin(), infos.end(), [&](const auto& i) { return i->DoesAssetBelong(*asset); });
        if (group != infos.end()) {
            ++(*group)->_count;
            continue;
        }
        // The founding asset is already counted, since _count starts at 1; the increment above
        // handles only later members. Its memory size stands for the whole group.
        auto info = std::make_shared<TInfo>();
        info->Init(*asset);
        infos.push_back(std::move(info));
    }
    SortInfos(infos);
    return infos;
}

template <typename TInfo>
std::shared_ptr<TInfo> GetAssetInfoThatMatches(const TInfo& assetInfo, const AssetLogger::Infos<TInfo>& inList) {
    for (const auto& i : inList)
        if (i->Matches(assetInfo)) return i;
    return nullptr;
}

// GetClone returns a pointer to the base class. The downcast is valid because each info class is
// final and its GetClone creates its own type.
template <typename TInfo>
std::shared_ptr<TInfo> CloneOf(const TInfo& info) {
    return std::static_pointer_cast<TInfo>(info.GetClone());
}

// Works in two passes: the first covers groups of the old snapshot, whether changed or gone, and
// the second adds those that exist only in the new one. No group is reported twice, because the
// second pass skips whatever matches an old group.
template <typename TInfo>
AssetLogger::Infos<TInfo> GetDifference(const AssetLogger::Infos<TInfo>& assetInfosOld,
                                        const AssetLogger::Infos<TInfo>& assetInfosNew) {
    AssetLogger::Infos<TInfo> out;
    for (const auto& old : assetInfosOld) {
        auto now = GetAssetInfoThatMatches(*old, assetInfosNew);
        // A vanished group counts as 0 now: 3 before and 5 now gives +2, while 3 before and no
        // match gives -3.
        const std::int32_t d = (now ? now->_count : 0) - old->_count;
        // Only counts decide, so a group whose memory size changed at an equal count is left out.
        if (d == 0) continue;
        // The list shares its infos by pointer, so writing the change into *old would corrupt the
        // saved snapshot and every later comparison with it. The clone keeps the old memory size,
        // which then values the change.
        auto clone = CloneOf(*old);
        clone->_count = d;
        out.push_back(std::move(clone));
    }
    // A new group keeps its full count, which is also its change: 4 new assets show as +4.
    for (const auto& now : assetInfosNew)
        if (!GetAssetInfoThatMatches(*now, assetInfosOld)) out.push_back(CloneOf(*now));
    SortInfos(out);
    return out;
}

}  // namespace

AssetLogger::Snapshot::Snapshot() : _timeStamp(engine::DateTime::Now()) {}

// In a difference the counts are signed, so this is the net change: groups of +4 and -1 total 3.
template <typename TInfo>
std::int32_t AssetLogger::Snapshot::GetTotalAssets(const Infos<TInfo>& assetInfos) {
    std::int32_t n = 0;
    for (const auto& i : assetInfos) n += i->_count;
    return n;
}

// An estimate, because each member is charged at the founding asset's size: a first asset of 10
// bytes in a group of 3 adds 30, whatever the other two occupy. The 64-bit _memSize makes the
// product 64-bit as well.
template <typename TInfo>
std::int64_t AssetLogger::Snapshot::GetTotalAssetsMemory(const Infos<TInfo>& assetInfos) {
    std::int64_t n = 0;
    for (const auto& i : assetInfos) n += i->_memSize * i->_count;
    return n;
}

std::vector<std::shared_ptr<AssetLogger::Snapshot>>& AssetLogger::_savedSnapshots() {
    static std::vector<std::shared_ptr<Snapshot>> slots;
    // The lambda needs no capture because slots has static storage. Once it has run,
    // GetSavedSnapshot returns null for any index until something is saved again.
    KELVO_REGISTER_STATIC_RESET("AssetLogger._savedSnapshots", [] { slots.clear(); });
    return slots;
}

std::shared_ptr<AssetLogger::Snapshot> AssetLogger::CreateSnapshot() {
    auto s = std::make_shared<Snapshot>();
    s->_textureInfos = GetAssetInfos<engine::Texture, AssetInfo_Texture>();
    s->_shaderInfos = GetAssetInfos<engine::Shader, AssetInfo_Shader>();
    s->_audioInfos = GetAssetInfos<engine::AudioClip, AssetInfo_AudioClip>();
    s->_meshInfos = GetAssetInfos<engine::Mesh, AssetInfo_Mesh>();
    s->_materialInfos = GetAssetInfos<engine::Material, AssetInfo_Material>();
    s->_pTotalGameObjects(engine::Resources::LoadedGameObjectCount());
    // Taken from the engine's own count of live objects, so it need not equal the sum of the five
    // kinds above.
    s->_pTotalAssets(engine::Resources::LiveObjectCount());
    return s;
}

void AssetLogger::SaveSnapshot(int index) {
    if (index < 0) {
        engine::Log::Warning(std::string(LOG_TAG) + "SaveSnapshot: invalid index " + std::to_string(index));
        return;
    }
    auto& slots = _savedSnapshots();
    // The list has to reach index + 1 entries before the write: saving to index 2 needs three
    // slots.
    CollectionExtensions::SetCountAtLeast(&slots, index + 1);
    // Overwriting a slot drops only the list's reference; a caller still holding the earlier
    // snapshot keeps it alive.
    slots[static_cast<std::size_t>(index)] = CreateSnapshot();
}

// Null means either an index outside the list or a slot that holds no snapshot, so callers need
// just one check.
std::shared_ptr<AssetLogger::Snapshot> AssetLogger::GetSavedSnapshot(int index) {
    auto& slots = _savedSnapshots();
    if (index < 0 || index >= static_cast<int>(slots.size())) return nullptr;
    return slots[static_cast<std::size_t>(index)];
}

std::shared_ptr<AssetLogger::Snapshot> AssetLogger::GetDiffWithSavedSnapshot(int savedSnapshotIndex) {
    auto old = GetSavedSnapshot(savedSnapshotIndex);
    // Checked before CreateSnapshot, so an unused slot does not cost a full listing of the assets.
    if (!old) return nullptr;
    auto now = CreateSnapshot();
    // The result holds changes instead of totals and needs ToString(true) to show them with signs
    // and colours. Its time stamp is that of the comparison, not of the saved snapshot.
    auto d = std::make_shared<Snapshot>();
    d->_textureInfos = GetDifference(old->_textureInfos, now->_textureInfos);
    d->_shaderInfos = GetDifference(old->_shaderInfos, now->_shaderInfos);
    d->_audioInfos = GetDifference(old->_audioInfos, now->_audioInfos);
    d->_meshInfos = GetDifference(old->_meshInfos, now->_meshInfos);
    d->_materialInfos = GetDifference(old->_materialInfos, now->_materialInfos);
    d->_pTotalGameObjects(now->_pTotalGameObjects() - old->_pTotalGameObjects());
    d->_pTotalAssets(now->_pTotalAssets() - old->_pTotalAssets());
    return d;
}

// --------------------------------------------------------------------------
// 4. the report text
// --------------------------------------------------------------------------

namespace {

// One builder shared by every snapshot's rendering.
std::string& SharedBuilder() {
    static std::string sb;
    return sb;
}

// A null memory pointer leaves out the parenthesised size, as for the GameObject and All lines.
// The label column of 12 fits the longest label, "GameObject:" with 11 characters.
void SummaryLine(std::string& sb, const char* kind, std::int64_t count, const std::int64_t* memory, bool asDiff) {
    sb += PadRight(std::string(kind) + ":", 12);
    sb += ' ';
    // The count is one column wider in a difference, to make room for the sign.
    sb += asDiff ? AssetLogger::FormatNumberAsDiff(count, nullptr, Pad6) : AssetLogger::GetNumberString(count, nullptr, Pad5, false);
    if (memory) {
        sb += " (";
        sb += AssetLogger::GetNumberString(*memory, MemText, Pad9, asDiff);
        sb += ')';
    }
    sb += '\n';
}

template <typename TInfo>
void KindSummary(std::string& sb, const char* kind, const AssetLogger::Infos<TInfo>& infos, bool asDiff) {
    const std::int64_t memory = AssetLogger::Snapshot::GetTotalAssetsMemory(infos);
    SummaryLine(sb, kind, AssetLogger::Snapshot::GetTotalAssets(infos), &memory, asDiff);
}

// A kind without groups still gets its title, so the report has the same five sections each time.
template <typename TInfo>
void Section(std::string& sb, const char* kind, const AssetLogger::Infos<TInfo>& infos, bool asDiff) {
    sb += "---------------------------- ";
    sb += kind;
    sb += " ----------------------------\n\n";
    for (const auto& i : infos) {
        sb += i->ToString(asDiff);
        sb += '\n';
    }
    sb += "\n\n";
}

}  // namespace

std::string AssetLogger::Snapshot::ToString(bool asDiff) const {
    std::string& sb = SharedBuilder();
    // The builder still holds the previous report, which would otherwise precede this one.
    sb.clear();
    KindSummary(sb, "Texture", _textureInfos, asDiff);
    KindSummary(sb, "Shader", _shaderInfos, asDiff);
    KindSummary(sb, "AudioClip", _audioInfos, asDiff);
    KindSummary(sb, "Mesh", _meshInfos, asDiff);
    KindSummary(sb, "Material", _materialInfos, asDiff);
    SummaryLine(sb, "GameObject", _pTotalGameObjects(), nullptr, asDiff);
    SummaryLine(sb, "All", _pTotalAssets(), nullptr, asDiff);
    sb += '\n';
    Section(sb, "Texture", _textureInfos, asDiff);
    Section(sb, "Shader", _shaderInfos, asDiff);
    Section(sb, "AudioClip", _audioInfos, asDiff);
    Section(sb, "Mesh", _meshInfos, asDiff);
    Section(sb, "Material", _materialInfos, asDiff);
    // Returns a copy, so a later rendering that reuses the builder does not alter a report already
    // handed out.
    return sb;
}

}  // namespace TrelkEngine
