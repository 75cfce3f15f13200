#pragma once
// The report's RTF form: what its paragraphs, style runs, pictures and page breaks need and no
// more. Paragraphs keep their space before and left margin (\sb, \li in twips), runs their
// font (a font table), size (\fs in half points), colour (a colour table) and weight;
// a page-break paragraph writes \page; pictures are PNG data in hex (\pict\pngblip) with their
// shown size (\picwgoal, \pichgoal). Text outside ASCII goes as \uN with a "?" fallback.
#include <QString>

class QTextDocument;

namespace zentyr::qorvel::report {

// dpi: the document's units per inch, for the sizes of margins and pictures.
QString writeRtf(const QTextDocument& document, double dpi);

}  // namespace zentyr::qorvel::report
