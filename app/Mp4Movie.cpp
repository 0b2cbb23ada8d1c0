/*
 * Plays the scene's movie and feeds the drawn frames straight into an MP4 writer. The target is
 * checked before the writer opens, since its size sets the movie's, and the folder must exist by
 * then too. The frame counts are copied into the result whether or not playback worked, and ok is
 * set only after the writer has finished the file.
 */
#include "app/Mp4Movie.h"

#include <cstdio>

#include "app/FrameSequence.h"
#include "capture/Mp4Writer.h"
#include "core/Constansts.h"
#include "core/SM.h"
#include "engine/Camera.h"
#include "engine/Files.h"

namespace zendra::app {

Mp4MovieResult RecordMp4Movie(engine::Camera& camera, const std::shared_ptr<engine::RenderTexture>& target,
                              engine::GameObject* uiCam, int quality) {
    Mp4MovieResult r;
    const std::string folder = SM::EnvStoreDir + Constansts::Slash + Constansts::OutImgDir;
    r.path = folder + Constansts::Slash + SM::SceneName + ".mp4";
    if (!target) {
        r.error = "no renderer to draw the frames";
        return r;
    }
    if (!engine::Files::IsDirectory(folder) && !engine::Files::CreateDirectory(folder)) {
        r.error = "cannot create the folder " + folder;
        return r;
    }
    capture::Mp4Writer writer;
    if (!writer.Open(r.path, target->width, target->height, quality)) {
        r.error = writer.Error();
        return r;
    }
    // RGBA: the renderer's fastest read-back; the conversion to yuv420p ignores the alpha.
    const MovieFramesResult played = PlayMovieFrames(
        camera, target, uiCam, false, 4,
        [&](const engine::PixelImage& img, int k, int total, std::string& error) {
            // The view points at the image's own pixels without copying them; its last field is
            // the inverse of topDown.
            const capture::FrameView view{img.pixels.data(), img.width, img.height, img.channels, !img.topDown};
            if (!writer.AddFrame(view)) {
                error = writer.Error();
                return false;
            }
            // Every tenth frame and the last are reported: a total of 25 prints at 10, 20 and 25.
            // The carriage return rewrites the same line.
            if (k % 10 == 0 || k == total) {
                std::fprintf(stderr, "\rrender %d/%d frames", k, total);
                std::fflush(stderr);
            }
            return true;
        });
    r.stopped = played.stopped;
    r.frames = played.frames;
    r.total = played.total;
    if (!played.ok) {
        r.error = played.error;
        return r;  // the writer removes its temporary file
    }
    if (!writer.Finish()) {
        r.error = writer.Error();
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace zendra::app
