/*
 * Joins movie chunks into one AVI or MP4 and lays the scene's sound over the result. RunJoin
 * expands the arguments to a list of files of one kind, opens the scene to learn how many frames
 * its movie has, and passes both to JoinAvi or JoinMp4. Each of these collects the frame range and
 * frame count of every chunk, lets PlanJoin settle the order or refuse the set, and only then
 * writes. Errors travel as exit codes through Fail, and RunJoin takes the scene and the host down
 * again before returning the code.
 */
#include "app/JoinCommand.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/EditorScene.h"
#include "capture/FrameRange.h"
#include "app/FrameSequence.h"
#include "app/RenderCommand.h"
#include "assembly/ResetAll.h"
#include "capture/AviLayout.h"
#include "capture/AviMovieReader.h"
#include "capture/AviSound.h"
#include "capture/AviStreamWriter.h"
#include "capture/MovieSink.h"
#include "capture/Mp4Writer.h"
#include "capture/SoundTrack.h"
#include "core/Constansts.h"
#include "core/SM.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/TerminalText.h"
#include "platform/DesktopHost.h"

namespace zendra::app {

namespace {

// Returns the code it is given, so a caller can report and leave in one statement. The message may
// hold file names, so it is passed through ForTerminal first.
int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "zendra join: %s\n", engine::ForTerminal(message).c_str());
    return code;
}

// The comparison is case-sensitive: "Run.AVI" does not end with ".avi".
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The chunks named on the command line, in order; a folder stands for its "<scene>.A-B.avi" and
// ".mp4" files, sorted by name.
struct ChunkArg {
    std::string path;
    // True for a file found by listing a folder. Found files of the wrong kind are dropped
    // silently, while a file named by the user must fit or the join fails.
    bool inFolder = false;
};
std::vector<ChunkArg> ChunkArgs(const JoinOptions& options) {
    std::vector<ChunkArg> args;
    for (const std::string& arg : options.chunks) {
        std::error_code ec;
        // A path that does not exist is not a directory either, so it is kept as a file and
        // reported when it is read.
        if (!std::filesystem::is_directory(arg, ec)) {
            args.push_back({arg, false});
            continue;
        }
        std::vector<std::string> inFolder;
        // The error_code forms end the loop on a failure instead of throwing, so a folder that
        // cannot be opened adds no chunks.
        for (std::filesystem::directory_iterator it(arg, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // The dot after the scene name keeps scene "Run" from picking up "Run2" files. Asking
            // for a range in the name leaves out files such as a finished movie lying in the same
            // folder.
            if (name.rfind(options.scene + ".", 0) == 0 && (EndsWith(name, ".avi") || EndsWith(name, ".mp4")) &&
                capture::RangeInFileName(name))
                inFolder.push_back(it->path().string());
        }
        // Directory listings come in no promised order. Sorting each folder by itself also keeps
        // its files at the folder's place among the arguments.
        std::sort(inFolder.begin(), inFolder.end());
        for (std::string& f : inFolder) args.push_back({std::move(f), true});
    }
    return args;
}

// ".avi" or ".mp4": what --out or the files named say, else the only kind of chunk in the folders.
std::optional<std::string> ChunkKind(const JoinOptions& options, const std::vector<ChunkArg>& args, std::string& error) {
    const auto kindOf = [](const std::string& f) { return EndsWith(f, ".mp4") || EndsWith(f, ".avi") ? f.substr(f.size() - 4) : ""; };
    // The first source that decides wins: --out, then the first file named outright with a known
    // ending, then the folders. With --out Run.mp4 a folder holding both kinds is no conflict.
    if (const std::string k = kindOf(options.out); !k.empty()) return k;
    for (const ChunkArg& a : args)
        if (const std::string k = kindOf(a.path); !a.inFolder && !k.empty()) return k;
    const auto has = [&](const char* ext) {
        return std::any_of(args.begin(), args.end(), [ext](const ChunkArg& a) { return EndsWith(a.path, ext); });
    };
    if (has(".avi") && has(".mp4")) {
        error = "the folder holds AVI and MP4 chunks of \"" + options.scene + "\": name the chunks, or give --out";
        return std::nullopt;
    }
    // With no chunks at all this still answers ".avi"; RunJoin then finds its file list empty and
    // reports that.
    return std::string(has(".mp4") ? ".mp4" : ".avi");
}

// A chunk file held open while the movie is written, its frames read one at a time.
struct AviChunk {
    std::string path;
    capture::AviMovieInfo info;
    // Closes the file when the chunk is destroyed, on early returns too; the deleter is not called
    // for a null pointer.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, &std::fclose};
};

int JoinAvi(const std::vector<std::string>& files, int total, const std::string& out, const std::string& scene) {
    // Sized at once so that index i means the same chunk in files, chunks and spans. The code
    // below reads chunks[0], which relies on RunJoin refusing an empty list.
    std::vector<AviChunk> chunks(files.size());
    std::vector<capture::ChunkSpan> spans;
    for (size_t i = 0; i < files.size(); ++i) {
        std::string error;
        auto info = capture::ReadAviMovieFile(files[i], error);
        if (!info) return Fail(2, files[i] + " cannot be joined: " + error);
        const AviChunk& first = chunks[0];
        // The joined file takes its size and audio rate from the first chunk, so every later one
        // has to match it. The first chunk has nothing to be compared with, hence i > 0.
        if (i > 0 && (info->width != first.info.width || info->height != first.info.height ||
                      info->audioRate != first.info.audioRate || info->videoRate != first.info.videoRate))
            return Fail(2, files[i] + " is " + std::to_string(info->width) + "x" + std::to_string(info->height) +
                               " but " + first.path + " is " + std::to_string(first.info.width) + "x" +
                               std::to_string(first.info.height) + ": chunks of one movie share its settings");
        chunks[i].path = files[i];
        chunks[i].info = std::move(*info);
        chunks[i].file.reset(std::fopen(files[i].c_str(), "rb"));
        if (!chunks[i].file) return Fail(2, files[i] + ": cannot be read");
        const std::string name = std::filesystem::path(files[i]).filename().string();
        // The range comes from the name and the count from the file itself, so PlanJoin gets both.
        spans.push_back({name, capture::RangeInFileName(name), static_cast<int>(chunks[i].info.frames.size())});
    }
    std::string error;
    // The plan holds indices into spans, which are also indices into chunks.
    const auto order = capture::PlanJoin(spans, total, error);
    if (!order) return Fail(2, error);

    // The movie's frames in order: which chunk, which of its frames.
    std::vector<std::pair<size_t, size_t>> frames;
    std::vector<int32_t> sizes;
    uint32_t biggest = 0;
    // Flattens the chunks into movie order. If chunk 0 has 3 frames, chunk 1 has 2 and the order
    // is 1, 0, the list becomes (1,0), (1,1), (0,0), (0,1), (0,2), and sizes runs parallel to it.
    for (size_t c : *order)
        for (size_t f = 0; f < chunks[c].info.frames.size(); ++f) {
            frames.emplace_back(c, f);
            const uint32_t bytes = chunks[c].info.frames[f].bytes;
            sizes.push_back(static_cast<int32_t>(bytes));
            biggest = std::max(biggest, bytes);
        }

    std::vector<uint8_t> samples;
    // The sound is made for the joined length, not for each chunk. A problem with it is printed,
    // but the join goes on.
    const std::string soundWarning =
        capture::SceneSoundPcm(engine::Files::DataDir() + Constansts::Slash + "Sounds", scene, 1, frames.size(),
                               static_cast<int>(chunks[0].info.audioRate), samples);
    if (!soundWarning.empty()) std::fprintf(stderr, "zendra join: %s\n", engine::ForTerminal(soundWarning).c_str());

    capture::AviSource src;
    src.width = chunks[0].info.width;
    src.height = chunks[0].info.height;
    src.audioRate = chunks[0].info.audioRate;
    src.biggestFrame = biggest;
    src.sizes = sizes;
    src.samples = samples;
    // Both buffers are reused for each frame. The span returned below points into chunk, so it
    // holds good only until the next call.
    std::vector<uint8_t> jpeg, chunk;
    std::string readError;
    // Takes the frame's number in the joined movie. An empty span signals failure, and readError
    // keeps the reason for the message and exit code below.
    src.readVideoChunk = [&](uint32_t i) -> std::span<const uint8_t> {
        const auto [c, f] = frames[i];
        const capture::AviFrameSpan at = chunks[c].info.frames[f];
        jpeg.resize(at.bytes);
        std::FILE* file = chunks[c].file.get();
        if (fseeko(file, static_cast<off_t>(at.offset), SEEK_SET) != 0 || std::fread(jpeg.data(), 1, at.bytes, file) != at.bytes) {
            readError = chunks[c].path + ": frame " + std::to_string(f + 1) + " cannot be read";
            return {};
        }
        capture::MakeVideoChunk(jpeg, chunk);
        return chunk;
    };
    const auto count = static_cast<uint32_t>(frames.size());
    // Checked before the writer is opened, so a movie that is too long leaves the output
    // untouched.
    if (capture::FramesThatFit(src) < count) return Fail(2, "the joined movie would pass an AVI file's 4 GiB");

    capture::AviStreamWriter writer;
    if (!writer.Open(out)) return Fail(1, writer.Error());
    const capture::AviEmitResult emitted = capture::EmitAvi(src, count, writer);
    // Commit runs only when all frames were emitted.
    if (!emitted.ok || !writer.Commit()) {
        // A failed read also makes the emit fail, so the read error is looked at first as the real
        // cause. The text is taken before Abort is called on the writer.
        const std::string why = !readError.empty() ? readError : !emitted.error.empty() ? emitted.error : writer.Error();
        writer.Abort();
        // An unreadable chunk is bad input and gives 2; trouble with the output gives 1.
        return Fail(readError.empty() ? 1 : 2, "the movie could not be written: " + why);
    }
    std::printf("%s\n", engine::ForTerminal(out).c_str());
    return 0;
}

int JoinMp4(const std::vector<std::string>& files, int total, const std::string& out, const std::string& scene) {
    std::vector<capture::ChunkSpan> spans;
    for (const std::string& f : files) {
        std::string error;
        const auto frames = capture::Mp4Writer::ChunkFrames(f, error);
        if (!frames) return Fail(2, f + " cannot be joined: " + error);
        const std::string name = std::filesystem::path(f).filename().string();
        spans.push_back({name, capture::RangeInFileName(name), *frames});
    }
    std::string error;
    const auto order = capture::PlanJoin(spans, total, error);
    if (!order) return Fail(2, error);
    std::vector<std::string> ordered;
    // JoinChunks gets paths only, so they must already be in movie order.
    for (size_t i : *order) ordered.push_back(files[i]);

    std::optional<capture::SoundTrack> sound;
    const std::string soundPath =
        capture::SceneSoundPath(engine::Files::DataDir() + Constansts::Slash + "Sounds", scene);
    if (!soundPath.empty()) {
        // For a movie of 450 frames the limit passed is 450 / 30.0 + 1.0 = 16.0. If decoding
        // fails, sound stays empty and the movie is made without it.
        sound = capture::DecodeSoundFile(soundPath, total / 30.0 + 1.0, error);
        if (!sound) std::fprintf(stderr, "zendra join: %s\n", engine::ForTerminal(error + "; the movie has no sound").c_str());
    }
    capture::Mp4Writer writer;
    if (!writer.JoinChunks(out, ordered, sound ? &*sound : nullptr)) {
        // A chunk that does not fit is bad input; a file that cannot be written is not.
        const bool written = writer.Error().rfind("cannot write", 0) == 0 || writer.Error().rfind("cannot rename", 0) == 0;
        // The exit code depends on how the writer's error text begins, so rewording those messages
        // in Mp4Writer changes what this returns.
        return Fail(written ? 1 : 2, "the movie could not be made: " + writer.Error());
    }
    std::printf("%s\n", engine::ForTerminal(out).c_str());
    return 0;
}

}  // namespace

// CLI11 keeps references to the fields of options and fills them while parsing, so options must
// outlive the parse, and RunJoin may only be called after it.
CLI::App* AddJoinCommand(CLI::App& cli, JoinOptions& options) {
    CLI::App* cmd = cli.add_subcommand("join", "join the chunks of a movie rendered in frame ranges into one movie");
    cmd->footer(
        "Each chunk is an AVI or MP4 that `zendra render --frames A-B` made; its name \"SCENE.AAAA-BBBB.avi\" says\n"
        "which frames it holds (a chunk named otherwise follows the one before it on the command line). A folder\n"
        "stands for the chunks of the scene in it. The frames are copied, not encoded again (an AVI is then the\n"
        "one a single render makes, byte for byte); the scene's sound is laid over the whole movie once. The\n"
        "chunks must make every frame of the scene's movie exactly once: missing or doubled frames are named and\n"
        "nothing is written. Without --out the movie goes where `zendra render` puts it (STORAGE/ZendraShots/\n"
        "SCENE.avi or .mp4).\n"
        "Exit status: 0 done, 2 bad input (a chunk that cannot be read or does not fit, missing or doubled\n"
        "frames, an unknown scene), 1 the movie could not be written.");
    cmd->add_option("--scene", options.scene, "the scene the chunks were rendered from")->required();
    cmd->add_option("--out", options.out, "the movie to write (default: ZendraShots/SCENE.avi in the storage folder)");
    cmd->add_option("CHUNKS", options.chunks, "chunk files, or folders of them")->required();
    // Lets options that this subcommand does not know be matched by the parent command.
    cmd->fallthrough();
    return cmd;
}

int RunJoin(const JoinOptions& options) {
    if (!engine::Files::IsPlainName(options.scene)) return Fail(2, "\"" + options.scene + "\" cannot be a scene name");
    std::string why;
    const std::vector<ChunkArg> args = ChunkArgs(options);
    const std::optional<std::string> kind = ChunkKind(options, args, why);
    if (!kind) return Fail(2, why);
    const std::string ext = *kind;
    // A folder's chunks of the other kind are not this movie's; a file named outright must fit.
    std::vector<std::string> files;
    for (const ChunkArg& a : args)
        if (!a.inFolder || EndsWith(a.path, ext)) files.push_back(a.path);
    // Tested after filtering, so a folder holding only the other kind of chunk ends here as well.
    if (files.empty()) return Fail(2, "no chunks of scene \"" + options.scene + "\" were given or found");
    for (const std::string& f : files)
        if (!EndsWith(f, ext))
            return Fail(2, f + ": the chunks of one movie are all AVI or all MP4, as " + ext.substr(1) + " here");
    // An ending that is neither kind does not decide anything in ChunkKind, so --out film.mov with
    // AVI chunks gets as far as this line and is refused.
    if (!options.out.empty() && !EndsWith(options.out, ext)) return Fail(2, "--out must name a " + ext + " file");

    engine::Log::SetQuiet(true);
    // Failures inside the block set code instead of returning, so that the scene object is gone
    // before the state is reset and the host uninstalled.
    int code = 0;
    {
        [[maybe_unused]] EditorScene scene = EditorScene::Open();  // kept until the scene is done with
        RunFrames(15);
        std::string problem;
        if (const int opened = OpenRequestedScene(options.scene, problem); opened != 0) code = Fail(opened, problem);
        if (code == 0) {
            EnterPathsMode();
            RunFrames(1);
            // This is the frame count the chunks have to fill exactly.
            const int total = StartMovie();
            std::string out = options.out;
            if (out.empty()) {
                const std::string dir = SM::EnvStoreDir + Constansts::Slash + Constansts::OutImgDir;
                if (!engine::Files::IsDirectory(dir) && !engine::Files::CreateDirectory(dir))
                    code = Fail(1, "cannot create the folder " + dir);
                // Still runs when the folder could not be created, but code is then set and
                // nothing is joined.
                out = capture::MovieOutputPath(ext == ".mp4" ? capture::MovieFormat::mp4 : capture::MovieFormat::avi,
                                               dir, SM::SceneName);
            }
            if (code == 0)
                code = ext == ".mp4" ? JoinMp4(files, total, out, SM::SceneName) : JoinAvi(files, total, out, SM::SceneName);
        }
    }
    ResetAllState();
    platform::DesktopHost::Uninstall();
    return code;
}

}  // namespace zendra::app
