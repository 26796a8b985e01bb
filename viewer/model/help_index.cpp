/*
 * Builds the help window's keyword index from a fixed table of pages and keywords, and turns a
 * chosen row back into a page file. Each row packs the keyword, padding, a "*" and the page number
 * into one string. HelpPageOfRow can therefore recover the page from the text alone, and
 * FilterHelpTopics matches the page marker as well as the keyword. The rows from HelpIndexRows are
 * what the filter expects; HelpPagePath then joins a page number to the folder on the boot drive.
 */
#include "viewer/model/help_index.h"

#include <array>
#include <initializer_list>

#include "platform/settings.h"
#include "viewer/model/sorted_list.h"

namespace viewer {

namespace {

// Wide enough that the page marker stays outside the visible part of the list.
constexpr int kKeywordWidth = 120;

// A page number kept as text, with the keywords that lead to it.
struct HelpPage {
    const char* page;
    std::initializer_list<const char*> keywords;
};

// clang-format off
const std::array<HelpPage, 27> kPages = {{
    {"1", {"abrir projeto", "gravar projeto", "novo projeto", "projeto"}},
    {"2", {"adicionar tema", "excluir tema selecionado", "excluir mapas", "imagem", "mapa",
           "mover", "shape"}},
    {"3", {"ativar e desativar transparencia", "transparencia"}},
    {"4", {"clipboard", "copiar para o clipboard"}},
    {"5", {"imprimir"}},
    {"6", {"mensagem"}},
    {"7", {"mapa completo", "zoom", "zoom dentro", "zoom fora", "zoom pan", "zoom toll"}},
    {"8", {"ativar pesquisa por cursor", "i", "pesquisar por cursor"}},
    {"9", {"  '", "%", "(", "(", ")", "<", "=", ">", "apagar query",
           "campo a ser pesquisado query", "E", "gravar arquivo texto  - query",
           "gravar tabela ASC - query", "imprimir pesquisa query", "OU",
           "pesquisar com relatorio query", "pesquisar sem relatorio query", "que contém",
           "query", "realizar consultas", "realizar pesquisa query", "retirar a seleção query",
           "zoom de pesquisa query"}},
    {"10", {"retirar a seleção da consulta"}},
    {"11", {"distância"}},
    {"12", {"campo para estatística - reclassificar", "campo para valor unico - reclassificar",
            "estatística", "intervalo de cores", "realiza a operação estatística",
            "realiza a operação valor único", "reclassificar", "valor unico"}},
    {"13", {"ativar legenda", "círculo - paleta de cores", "clicar na legenda", "cor básica",
            "cor pesonalizada", "cruz - paleta de cores", "gravar legenda", "legenda",
            "ponto - paleta de cores", "tamanho do símbolo - paleta de cores",
            "triangulo - paleta de cores"}},
    {"14", {"executa mudança de símbolo - paleta de cores",
            "retornar a paleta de cores original", "voltar a paleta de cores original"}},
    {"15", {"coordenadas"}},
    {"16", {"atualizar escala", "barra de escala", "escala"}},
    {"17", {"mapa de navegação", "zoom no mapa de navegação"}},
    {"18", {"texto explicativo de itens do projeto -  mapa"}},
    {"19", {"ArcView"}},
    {"20", {"Lavrix"}},
    {"22", {"Ulvena"}},
    {"25", {"Quintara"}},
    {"26", {"anexar foto", "anexar filme", "foto", "filme"}},
    {"27", {"ativar conexão com servidor da NASA", "blend  - conexão com servidor da NASA",
            "conexão com servidor da NASA",
            "imagem geocover - buscar através de conexão com a NASA"}},
    {"28", {"blend  - telas de memória", "memoria", "M1", "M2"}},
    {"29", {"troca de ambientes - blend e mapas"}},
    {"30", {"zoom coordenadas"}},
}};
// clang-format on

}  // namespace

QStringList HelpIndexRows() {
    QStringList rows;
    for (const HelpPage& page : kPages) {
        for (const char* keyword : page.keywords) {
            // leftJustified pads without cutting: "zoom" becomes "zoom", 116 blanks, "*7". A
            // keyword longer than kKeywordWidth would be kept whole with the "*" right after it,
            // and HelpPageOfRow would still find the page because no keyword holds a "*".
            rows << QString::fromUtf8(keyword).leftJustified(kKeywordWidth) + u'*' +
                        QString::fromLatin1(page.page);
        }
    }
    return rows;
}

QString HelpPageOfRow(const QString& row) {
    const qsizetype star = row.indexOf(u'*');
    // Only the first "*" counts; a row without one gives an empty page.
    return star < 0 ? QString() : row.mid(star + 1).trimmed();
}

QStringList FilterHelpTopics(const QStringList& rows, const QString& filter) {
    QStringList found;
    // An empty filter is refused before the loop, since every row contains the empty string and
    // all would be listed.
    if (filter.isEmpty()) {
        return found;
    }
    // Both sides are lowered, so case is ignored. The padding blanks are part of the text, so a
    // filter made of several blanks matches every row.
    const QString wanted = filter.toLower();
    for (const QString& row : rows) {
        if (row.toLower().contains(wanted)) {
            found << row;
        }
    }
    // Sorting comes after filtering, so the result follows SortListEntries, not the page grouping
    // of the rows.
    SortListEntries(found);
    return found;
}

QString HelpFolder() {
    // The drive letter is asked for on each call; the backslashes make the result a Windows path.
    return platform::BootDriveLetter() + QStringLiteral(":\\ruzerorav\\");
}

QString HelpPagePath(const QString& page) {
    return HelpFolder() + page + QStringLiteral(".htm");
}

}  // namespace viewer
