/* Ids of the settings kept by CParm in "Tavrin.INI". Each is the id of the string-table text
   that describes the setting (5300, 5301, 1037, 1038, 1041 and 1042 have no text: they are the
   ids of the design window's controls that edit them). Plain #defines so that resource scripts
   can include this header and resource.h may repeat a definition with the same value. */
#ifndef TAVRIN_PARMID_H
#define TAVRIN_PARMID_H

/* Integer settings, in the order the settings file keeps them. */
#define IDS_SBUTTONDISP 5171
#define IDS_STOPWINDOW 5172
#define IDS_STASKBAR 5173
#define IDS_STASKTRY 5174
#define IDS_SPOINTOPEN 5175
#define IDS_SSICON 5176
#define IDS_SAJST 5178
#define IDS_SMICON 5177
#define IDS_SMAINSICON 5179
#define IDS_SFLATBUTTON 5180
#define IDS_SROOTSIZE 5300
#define IDS_SOTHERSIZE 5301
#define IDS_SCOLORCHG1 5181
#define IDS_SPANELCOLOR 5185
#define IDS_SCAPTIONCOLOR 5187
#define IDS_SCAPTIONSIZE 5190
#define IDS_STRANSBITMAP 5192
#define IDS_SPANELSPACEW 5193
#define IDS_SPANELSPACEH 5194
#define IDS_STRANSBITMAP2 5195
#define IDS_SPANELALPHA 5222
#define IDS_SPANELEDGE1 5196
#define IDS_SPANELEDGE2 5197
#define IDS_SCOLORKEY 5199
#define IDS_SCOLORKEYFLG 5203
#define IDS_SCAPTIONONLY 5204
#define IDS_SSEQUENCENO 5205
#define IDS_SAUTOALPHA 5239
#define IDS_SSUBPANELCREATE 5240
#define IDS_SPANELCHGTIMER 5241
#define IDS_SNOCLOSE 5244
#define IDS_SBUTTONEDGETYPE 5245
#define IDS_SBUTTONEDGE1 5246
#define IDS_SBUTTONEDGE2 5247
#define IDS_SBUTTONEDGE3 5248
#define IDS_SBUTTONEDGE4 5249
#define IDS_STOOLTIPCOLOR 1041
#define IDS_STOOLTIPEDGE 1042
#define IDS_STOOLTIPFONTSIZE 1038
#define IDS_SPANELANIM 5256
#define IDS_SREVBUTTON 5257
#define IDS_SMOVECUR 5258
#define IDS_SMOUSETOP 5259
#define IDS_SMOUSETOPLEFT 5260
#define IDS_SMOUSETOPRIGHT 5261
#define IDS_SMOUSERIGHT 5263
#define IDS_SMOUSELEFT 5262
#define IDS_SMOUSEBOTMLEFT 5264
#define IDS_SMOUSEBOTMRIGHT 5265
#define IDS_SMOUSEBOTM 5266
#define IDS_SMOVEPANEL 5267
#define IDS_SONDROPFILE 5269
#define IDS_SF1DIS 5161

/* Text settings, in file order. */
#define IDS_SPANELBITMAP 5183
#define IDS_SCAPTIONBITMAP 5188
#define IDS_SCAPTIONPLUGIN 5254
#define IDS_STOOLTIPFONT 1037
#define IDS_SCOMDFILE 5806

#endif /* TAVRIN_PARMID_H */
