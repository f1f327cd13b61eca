#include "core/dados/paf/chaves.h"

namespace {

// The program's own 1024-bit RSA pair for the fiscal register's EAD line.
const char kPrivada[] =
    "-----BEGIN RSA PRIVATE KEY-----\n"
    "MIICWwIBAAKBgQDdIxJ7nwkgl9B8kIXf99AU1Fy3k10qWfld5g90NrXKLpkr2GWo\n"
    "2pN30OC20aXnP+GI22Wm93ifXFx6I5vIq2ahUHt30OY2pn7IA2kQmo91s5+aaK+4\n"
    "FaNjx6ZCio/qX61+PTkWsr2OPveQFz3cO0vTAN0EKdYW4wrcdJslzglR5QIDAQAB\n"
    "AoGAD+Hr+usCOdANjlTG+L4QuN5Dxn+UCm2p5l+Wro8bYWkVYTvKmWURgGKFMTw/\n"
    "gStqZGz1kRdnF3MHxVH3Z2NAHKWy7FX354+mC6100LV3CBBbVrVMJBQ2qGckH4/L\n"
    "HU/jUYwe115Xa3MUSfry0raRnGW/R7HbBucCPvq+RKKJiQECQQD7n7TjBr8lGFF8\n"
    "9/0A3MwTBH7RMTdjc4zoGk5sc8xkVAZL30p1w79B1g42weCyfj+fdsoFIj8RnNtS\n"
    "4Wiu7bwlAkEA4PuhYNWKIVHVIaK5FcTagA9+G0hCIbHYaDFcYdbgal+lHVQrWevX\n"
    "qeDkadKH4tm0s0T4+vLINQEfQ0TXIQ5ywQJAG4JpZ0yshySyfAQsv/Rjx0x9hOdp\n"
    "k9DlPdbqbgb2+J0LFy5xWJCvD0aUxT3LEBinYgq9qXQGCynn/JayODW7lQJAZUuG\n"
    "DjY2uefBQSKlmJKIGi5fheMTu136ZHcM9BQt+FbV3Y2e8x6HfDoAPVEH03BXtnsw\n"
    "arRSxeKac8wT3BNIQQJAHrE6DOUdWyCnXrBSCM9TKTEi4aoD2pXXGLCKA19DtQmO\n"
    "VxGXKXA5CxZV7AbSGcUKtHQASyfxpl6t7sQTlnT3Nw==\n"
    "-----END RSA PRIVATE KEY-----\n";

const char kPublica[] =
    "-----BEGIN PUBLIC KEY-----\n"
    "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQDdIxJ7nwkgl9B8kIXf99AU1Fy3\n"
    "k10qWfld5g90NrXKLpkr2GWo2pN30OC20aXnP+GI22Wm93ifXFx6I5vIq2ahUHt3\n"
    "0OY2pn7IA2kQmo91s5+aaK+4FaNjx6ZCio/qX61+PTkWsr2OPveQFz3cO0vTAN0E\n"
    "KdYW4wrcdJslzglR5QIDAQAB\n"
    "-----END PUBLIC KEY-----\n";

}  // namespace

void PAFPAFGetKeyRSA(QString& Chave) { Chave = QString::fromLatin1(kPrivada); }
void EADGetChavePublica(QString& Chave) { Chave = QString::fromLatin1(kPublica); }
