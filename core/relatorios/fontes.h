#pragma once
#include <QFont>
#include <QString>

// Fonts of the report templates. A template names the families of the
// machine it was drawn on ("Arial", "Times New Roman", "Courier New"); each is
// printed with a family of this system's own choice, metric-compatible where
// one exists, so that a report lays out the same on every machine whatever
// else is installed. Text is written without ligatures or other shaping, so
// that a PDF reader finds and copies the letters as they were typed.
namespace rel {

// The installed family that prints a template's family.
QString FamiliaImpressa(const QString& familiaModelo);

// A report font for a template's family, size in points.
QFont FonteRelatorio(const QString& familiaModelo, double pontos);

}  // namespace rel
