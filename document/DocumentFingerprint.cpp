/*
 * Folds a scene, its view settings, picture options and named views into one 64-bit number, by
 * which two states of a document can be compared. One Fingerprint takes the values one after
 * another, and its Add overloads all end in the 64-bit one, which mixes a word into the running
 * state. The order counts as well as the content, and strings and lists of variable length are
 * preceded by their size. Different documents can in principle share a number.
 */
#include "document/DocumentFingerprint.h"

#include <cstring>
#include <string_view>

namespace {

// Word by word, so that a scene of a hundred thousand lines takes well under a millisecond.
class Fingerprint {
public:
    void Add(std::uint64_t word) {
        // For a given word both steps can be undone, so two different states stay different; the
        // shift carries high bits down, which the multiplication alone never does.
        state_ = (state_ ^ word) * 0x100000001b3ULL;
        state_ ^= state_ >> 29;
    }
    void Add(double value) {
        std::uint64_t bits;
        // The bit pattern counts, not the numeric value: 0.0 and -0.0 give different fingerprints.
        std::memcpy(&bits, &value, sizeof bits);
        Add(bits);
    }
    void Add(std::int64_t value) { Add(static_cast<std::uint64_t>(value)); }
    void Add(bool value) { Add(std::uint64_t{value}); }
    void Add(std::string_view bytes) {
        // The tail is padded with zeros, so without the length "a" and "a" followed by a zero byte
        // would add the same word.
        Add(static_cast<std::uint64_t>(bytes.size()));
        AddBytes(bytes.data(), bytes.size());
    }
    void Add(const TLineSet& lines) {
        Add(static_cast<std::uint64_t>(lines.size()));
        // Tacline has no padding (its size is asserted), so its bytes are its fields.
        AddBytes(lines.data(), lines.size() * sizeof(Tacline));
    }
    std::uint64_t Value() const { return state_; }

private:
    void AddBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t at = 0;
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + at, 8);
            Add(word);
        }
        if (at == size) return;
        // One to seven bytes are left, 3 of 19 for instance; the zeros define the unused part of
        // the word.
        std::uint64_t rest = 0;
        std::memcpy(&rest, bytes + at, size - at);
        Add(rest);
    }

    std::uint64_t state_ = 0xcbf29ce484222325ULL;
};

void AddPicture(Fingerprint& print, const PictureOptions& picture) {
    print.Add(picture.hiddenLines);
    print.Add(picture.sectionDistance);
    print.Add(picture.angleOfView);
    print.Add(picture.keepLayers);
}

}  // namespace

std::uint64_t DocumentFingerprint(const Scene& scene, const ViewSettings& view, const PictureOptions& picture,
                                  const std::vector<NamedView>& namedViews) {
    Fingerprint print;
    print.Add(static_cast<std::uint64_t>(scene.Layers.size()));
    for (const SceneLayer& layer : scene.Layers) {
        print.Add(layer.name);
        // A plain integer would fit several Add overloads equally well and not compile, hence the
        // explicit 64-bit type.
        print.Add(std::int64_t{layer.colour});
    }
    print.Add(scene.RightLines);
    print.Add(scene.LeftLines);
    print.Add(scene.PlanLines);
    print.Add(std::int64_t{scene.CameraX});
    print.Add(std::int64_t{scene.CameraY});
    print.Add(std::int64_t{scene.CameraZ});
    print.Add(scene.MaxHeight);
    print.Add(view.pan);
    print.Add(view.swing);
    print.Add(view.parallel);
    for (const bool visible : view.visible) print.Add(visible);
    AddPicture(print, picture);
    print.Add(static_cast<std::uint64_t>(namedViews.size()));
    for (const NamedView& named : namedViews) {
        print.Add(named.name);
        print.Add(std::int64_t{named.CameraX});
        print.Add(std::int64_t{named.CameraY});
        print.Add(std::int64_t{named.CameraZ});
        print.Add(named.pan);
        print.Add(named.swing);
        print.Add(named.parallel);
        AddPicture(print, named.picture);
    }
    return print.Value();
}

std::uint64_t DocumentFingerprint(const SceneFileContent& content) {
    return DocumentFingerprint(content.scene, content.view, content.picture, content.namedViews);
}
