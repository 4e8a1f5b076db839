// kr_screenshot_check: reads the window test's PNG files and fails unless every one shows a real
// picture (many colours, contrast) and no two are alike. Usage: kr_screenshot_check A.png B.png ...
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

// A picture has at least this many distinct colours (5 bits a channel) and this much contrast.
constexpr size_t kMinColours = 24;
constexpr double kMinSpread = 12.0;
// Two pictures differ by at least this much on average, per channel (0..255).
constexpr double kMinDifference = 3.0;

// A decoded picture that owns its pixels: three bytes a pixel without row padding, so `rgb` holds
// width * height * 3 bytes.
struct Picture {
    std::string path;
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

bool Load(const std::string& path, Picture& out) {
    int channels = 0;
    // The final 3 asks for RGB whatever the file holds; `channels` receives the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 3);
    if (!data) return false;
    out.path = path;
    out.rgb.assign(data, data + size_t(out.width) * size_t(out.height) * 3);
    stbi_image_free(data);
    return true;
}

// One pass gathers the colours, the sum and the sum of squares, which is enough for the mean and
// the spread.
bool CheckOne(const Picture& p) {
    std::set<uint32_t> colours;
    double sum = 0.0, squares = 0.0;
    const size_t pixels = size_t(p.width) * size_t(p.height);
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* c = &p.rgb[i * 3];
        // Dropping three low bits a channel makes near shades count as one colour: (255, 128, 7)
        // becomes 31, 16, 0, packed as 32256.
        colours.insert(uint32_t(c[0] >> 3) << 10 | uint32_t(c[1] >> 3) << 5 | uint32_t(c[2] >> 3));
        const double luma = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
        sum += luma;
        squares += luma * luma;
    }
    const double mean = sum / double(pixels);
    // The standard deviation, from the mean square less the squared mean; half black and half
    // white gives 127.5. On a flat picture rounding can take the difference just below zero, where
    // the root would be NaN and the `<` test below would let the picture through.
    const double spread = std::sqrt(std::max(0.0, squares / double(pixels) - mean * mean));
    std::printf("%s: %dx%d, %zu colours, brightness %.1f +- %.1f\n", p.path.c_str(), p.width, p.height,
                colours.size(), mean, spread);
    if (colours.size() < kMinColours || spread < kMinSpread) {
        std::printf("  FAIL: %s looks blank\n", p.path.c_str());
        return false;
    }
    return true;
}

double Difference(const Picture& a, const Picture& b) {
    // Different sizes count as the largest possible difference, which also keeps the loop below
    // inside both buffers.
    if (a.width != b.width || a.height != b.height) return 255.0;
    double total = 0.0;
    for (size_t i = 0; i < a.rgb.size(); ++i) total += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
    // Averaged over channels, not pixels: red alone off by 9 everywhere gives 3.0, which still
    // passes because main tests with `<`.
    return total / double(a.rgb.size());
}

}  // namespace

// Exits with 2 for wrong usage, 1 for a failed check and 0 when the pictures pass.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: kr_screenshot_check A.png [B.png ...]\n");
        return 2;
    }
    std::vector<Picture> pictures;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        Picture p;
        if (!Load(argv[i], p)) {
            std::printf("FAIL: %s is missing or not a PNG\n", argv[i]);
            // An unreadable file fails the run and stays out of the comparison, but the later
            // files are still checked.
            ok = false;
            continue;
        }
        // CheckOne stands on the left so that it runs and prints even after an earlier failure.
        ok = CheckOne(p) && ok;
        pictures.push_back(std::move(p));
    }
    // Compares a pair once: three pictures give 0-1, 0-2 and 1-2, and a single one gives no pairs.
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j) {
            const double d = Difference(pictures[i], pictures[j]);
            std::printf("%s vs %s: mean difference %.1f\n", pictures[i].path.c_str(),
                        pictures[j].path.c_str(), d);
            if (d < kMinDifference) {
                std::printf("  FAIL: the two pictures are alike\n");
                ok = false;
            }
        }
    std::puts(ok ? "screenshots: OK" : "screenshots: FAILED");
    return ok ? 0 : 1;
}
