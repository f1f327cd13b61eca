// On the data library's include path ahead of Qt's own: every header of
// QtPrintSupport includes this one first, so that a data folder including any of
// them stops the build here.
#error "Qt Widgets e Qt PrintSupport não se usam na camada de dados (dados): o código de janela vai para a biblioteca core ou acima"
