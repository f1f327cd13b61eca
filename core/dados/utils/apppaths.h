#pragma once
#include <QString>

// The program's folder: everything the system keeps "beside the program"
// (configuration file, logs, grid layouts, report templates) lives here.
// It is the executable's folder; tests point it at a folder of their own.
QString PastaPrograma();
void DefinePastaPrograma(const QString& pasta);

// Joins a file name to the program's folder.
QString CaminhoPrograma(const QString& nome);

// Turns a configured Windows path into this system's form ("\" becomes "/").
QString NormalizaCaminho(QString caminho);

// The executable's own file name, as it stands in its folder; tests may name
// the program otherwise.
QString ArquivoPrograma();
void DefineArquivoPrograma(const QString& nome);

// The executable's own file name without a ".exe" ending, for the places that
// compare the program's name with a configured one.
QString NomePrograma();
bool NomeProgramaIgual(const QString& nomeComExe);
