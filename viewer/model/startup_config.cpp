/*
 * Start-up checks and files: the memory minimum, the location and first line of conf.dat, the
 * degrees-or-metres test of the map extent and the removal of the working pictures.
 */
#include "viewer/model/startup_config.h"

#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace viewer {

bool PhysicalMemoryIsEnough(quint64 bytes) {
    return bytes >= kMinimumPhysicalMemory;
}

QString InsufficientMemoryMessage() {
    return QStringLiteral(
        "O computador utilizado não possui memória instalada o suficiente para a utilização "
        "deste programa. A memória mínima é de 96 K. Execução interrompida");
}

QString ConfDatPath() {
    const QString folder = platform::ConfigFolder();
    // An empty config folder yields an empty path, which ReadVarentaHost treats like a missing
    // file.
    return folder.isEmpty() ? QString() : folder + "\\conf.dat";
}

std::optional<QString> ReadVarentaHost() {
    const QString path = ConfDatPath();
    if (path.isEmpty() || !platform::FileExists(path)) {
        return std::nullopt;
    }
    platform::TextReader reader(path);
    return reader.ReadLine();
}

bool IsProjectedExtent(const mapcontrol::Rectangle& extent) {
    // An extent counts as projected only when its left side lies past 180 (300000, say) or its
    // right side lies below -180.
    return extent.left > 180 || extent.right < -180;
}

QStringList WorkingPictureFiles() {
    return {platform::ProgramFile("temp.jpg"), platform::ProgramFile("temp.bmp"),
            platform::ProgramFile("temp1.bmp")};
}

void DeleteWorkingPictures() {
    for (const QString& file : WorkingPictureFiles()) {
        platform::DeleteFileIfExists(file);
    }
}

}  // namespace viewer
