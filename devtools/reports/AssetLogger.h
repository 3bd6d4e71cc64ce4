#pragma once
// The asset memory report: snapshots of the assets in memory, grouped by
// kind and keys, rendered as a fixed-width text; up to three kept snapshots
// can be compared with the present state.
//
//   std::string report = AssetLogger::CreateSnapshot()->ToString(false);
//   AssetLogger::SaveSnapshot(0);
//   ...
//   if (auto diff = AssetLogger::GetDiffWithSavedSnapshot(0)) Show(diff->ToString(true));
//
// Groups of one kind are ordered by size x count, largest first (audio clips
// by length x count); equal products keep the order the engine listed them in.
// A difference lists only the groups whose count changed, with signed counts
// coloured by rich-text tags: red for more, white for fewer, grey for none.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/text/DateTime.h"

namespace TrelkEngine {

class AssetLogger {
public:
    static constexpr const char* LOG_TAG = "[AssetLogger] ";

    // One group of like assets.
    template <typename TAssetType>
    class AssetInfo {
    public:
        virtual ~AssetInfo() = default;

        std::string _name;
        std::int64_t _memSize = 0;  // of the group's first asset
        std::int32_t _count = 1;    // in a difference: the change in count

        virtual std::string ToString() const { return ToString(false); }
        virtual void Init(const TAssetType& asset) {
            _name = asset.name();
            _memSize = asset.memoryBytes();
        }
        virtual bool DoesAssetBelong(const TAssetType& asset) const = 0;
        virtual bool Matches(const AssetInfo& other) const = 0;
        // Negative when this group comes first: the larger size x count.
        virtual int CompareTo(const AssetInfo& other) const {
            const double mine = static_cast<double>(SizeForComparison()) * _count;
            const double theirs = static_cast<double>(other.SizeForComparison()) * other._count;
            return theirs > mine ? 1 : theirs < mine ? -1 : 0;
        }
        virtual std::shared_ptr<AssetInfo> GetClone() const = 0;
        virtual std::string ToString(bool asDiff) const = 0;
        virtual float SizeForComparison() const { return static_cast<float>(_memSize); }

    protected:
        template <typename T>
        std::shared_ptr<T> ProcessGetClone(std::shared_ptr<T> clone) const {
            clone->_count = _count;
            clone->_name = _name;
            clone->_memSize = _memSize;
            return clone;
        }
        std::string GetCountString(bool asDiff) const;
        std::string GetMemSizeString() const;
        std::string NameString() const { return "name: " + (_name.empty() ? std::string("[no name]") : _name); }
    };

    class AssetInfo_Texture final : public AssetInfo<engine::Texture> {
    public:
        std::string _type;  // the concrete class
        int _width = 0, _height = 0;
        std::string _format;
        void Init(const engine::Texture& asset) override;
        bool DoesAssetBelong(const engine::Texture& asset) const override;
        bool Matches(const AssetInfo& other) const override;
        std::shared_ptr<AssetInfo> GetClone() const override;
        std::string ToString(bool asDiff) const override;
        using AssetInfo::ToString;
        static std::string GetTextureFormat(const engine::Texture* texture);

    private:
        const std::type_info* typeKey_ = nullptr;  // the class of _type, compared without text
    };

    class AssetInfo_Shader final : public AssetInfo<engine::Shader> {
    public:
        bool DoesAssetBelong(const engine::Shader& asset) const override;
        bool Matches(const AssetInfo& other) const override;
        std::shared_ptr<AssetInfo> GetClone() const override;
        std::string ToString(bool asDiff) const override;
        using AssetInfo::ToString;
    };

    class AssetInfo_AudioClip final : public AssetInfo<engine::AudioClip> {
    public:
        float _length = 0;
        std::int32_t _channels = 0;
        engine::AudioClipLoadType _loadType = engine::AudioClipLoadType::DecompressOnLoad;  // not a key
        void Init(const engine::AudioClip& asset) override;
        bool DoesAssetBelong(const engine::AudioClip& asset) const override;
        bool Matches(const AssetInfo& other) const override;
        std::shared_ptr<AssetInfo> GetClone() const override;
        std::string ToString(bool asDiff) const override;
        using AssetInfo::ToString;
        float SizeForComparison() const override { return _length; }
    };

    class AssetInfo_Mesh final : public AssetInfo<engine::Mesh> {
    public:
        std::int32_t _vertexCount = 0, _subMeshCount = 0;
        void Init(const engine::Mesh& asset) override;
        bool DoesAssetBelong(const engine::Mesh& asset) const override;
        bool Matches(const AssetInfo& other) const override;
        std::shared_ptr<AssetInfo> GetClone() const override;
        std::string ToString(bool asDiff) const override;
        using AssetInfo::ToString;
    };

    class AssetInfo_Material final : public AssetInfo<engine::Material> {
    public:
        std::string _shader;
        std::int32_t _passCount = 0;
        void Init(const engine::Material& asset) override;
        bool DoesAssetBelong(const engine::Material& asset) const override;
        bool Matches(const AssetInfo& other) const override;
        std::shared_ptr<AssetInfo> GetClone() const override;
        std::string ToString(bool asDiff) const override;
        using AssetInfo::ToString;
    };

    template <typename TInfo>
    using Infos = std::vector<std::shared_ptr<TInfo>>;

    class Snapshot {
    public:
        Snapshot();
        virtual ~Snapshot() = default;

        engine::DateTime _timeStamp;
        Infos<AssetInfo_Texture> _textureInfos;
        Infos<AssetInfo_Shader> _shaderInfos;
        Infos<AssetInfo_AudioClip> _audioInfos;
        Infos<AssetInfo_Mesh> _meshInfos;
        Infos<AssetInfo_Material> _materialInfos;

        std::int32_t _pTotalGameObjects() const { return totalGameObjects_; }
        void _pTotalGameObjects(std::int32_t v) { totalGameObjects_ = v; }
        std::int32_t _pTotalAssets() const { return totalAssets_; }
        void _pTotalAssets(std::int32_t v) { totalAssets_ = v; }

        virtual std::string ToString() const { return ToString(false); }
        // The report: summary lines, then one section per kind (see the top of the file).
        std::string ToString(bool asDiff) const;

        template <typename TInfo>
        static std::int32_t GetTotalAssets(const Infos<TInfo>& assetInfos);
        template <typename TInfo>
        static std::int64_t GetTotalAssetsMemory(const Infos<TInfo>& assetInfos);

    private:
        std::int32_t totalGameObjects_ = 0;
        std::int32_t totalAssets_ = 0;
    };

    static std::shared_ptr<Snapshot> CreateSnapshot();
    // A negative index warns and stores nothing.
    static void SaveSnapshot(int index);
    static std::shared_ptr<Snapshot> GetSavedSnapshot(int index);
    static std::shared_ptr<Snapshot> GetDiffWithSavedSnapshot(int savedSnapshotIndex);

    // The texts of numbers: plain, or signed and coloured as a difference.
    using NumberFormat = std::string (*)(std::int64_t number);
    using StringFormat = std::string (*)(const std::string& text);
    static std::string GetNumberString(std::int64_t number, NumberFormat formatNumber, StringFormat formatString,
                                       bool asDiff);
    static std::string FormatNumberAsDiff(std::int64_t number, NumberFormat formatNumber, StringFormat formatString);

private:
    static std::vector<std::shared_ptr<Snapshot>>& _savedSnapshots();
};

}  // namespace TrelkEngine
